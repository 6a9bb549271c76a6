#pragma once

#include <QGuiApplication>
#include <array>
#include <memory>
#include <string>

namespace thumbnailer {

// The Qt application a thumbnail is drawn in, as a file manager runs it: on Qt's offscreen
// platform whatever the session names, so that no display is ever opened; without the plugins a
// session may name that read the desktop's settings; with fontconfig seeing the system's fonts
// and configuration only, so that nothing of the user's home is read or written (fontconfig
// renews a cache there when the system's is out of date); and with a runtime folder that Qt
// need not make.
class HeadlessApplication {
public:
    // The output's folder serves as the runtime folder where no other is private, as in the
    // desktop's sandbox, which makes that folder for the thumbnailer alone.
    HeadlessApplication(std::string programName, const std::string& outputFolder);
    HeadlessApplication(const HeadlessApplication&) = delete;
    HeadlessApplication& operator=(const HeadlessApplication&) = delete;
    ~HeadlessApplication();

private:
    // Qt keeps the arguments it is given for the application's life.
    std::string programName_;
    int argc_ = 1;
    std::array<char*, 2> argv_{};
    std::unique_ptr<QGuiApplication> application_;
};

} // namespace thumbnailer
