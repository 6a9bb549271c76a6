// Reads the input as the layout data of each of the program's two windows. Any data may be
// refused, but only with the layout error (or a control's own failure); nothing else may escape,
// crash or leak.
#include "Unit1.h"
#include "Unit2.h"
#include "vcl/forms/layoutreader.h"
#include "vcl/forms/tapplication.h"
#include "vcl/registration/controlclasses.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Windows are only made here, never shown, so no handler runs and no error box comes up; the
// seam is replaced all the same, so that a box would not wait for a user.
class FuzzApplication : public vcl::TApplication {
public:
    FuzzApplication(int& argc, char** argv) : TApplication(argc, argv, {}, vcl::controlClasses()) {}

protected:
    void showErrorBox(const QString&, const QString&) override {}
};

// Made once and never destroyed: the fuzzer ends the process with exit(), after Qt's own globals
// may be gone, and an application object destroyed after them crashes.
FuzzApplication* application = nullptr;

template <class Form> void readInto(const QByteArray& data) {
    const auto form = std::make_unique<Form>(*application);
    try {
        vcl::readLayout(*form, data, vcl::controlClasses());
    } catch (const vcl::Exception&) {
        // Refused: the window would not be made.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new FuzzApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray layout(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    readInto<TForm1>(layout);
    readInto<TForm2>(layout);
    return 0;
}
