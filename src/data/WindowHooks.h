// What the data commands ask of the main window: its caption in each situation and the View
// Chart command. Any hook may be left empty where there is no window (the command line).
#pragma once

#include <QString>
#include <functional>

namespace zr60b {

struct WindowHooks {
    std::function<void()> showCaptionDataBufferEmpty;
    std::function<void()> showCaptionDownloadedData;
    // The file's name, the text after the last path separator.
    std::function<void(const QString& fileName)> showCaptionLogFile;
    std::function<void()> viewChart;
};

}  // namespace zr60b
