#pragma once

#include <QString>
#include <exception>

namespace vcl {

// A failure that leaves an event handler. The application's dispatch catches it and shows its
// message in the error box; the handler's remaining steps do not run.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)) {}

    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return "vcl::Exception"; }

private:
    QString message_;
};

} // namespace vcl
