// Where the whole-memory read shows its progress: the main window's progress frame, a terminal
// bar in the command-line tool, nothing in tests that do not care.
#pragma once

#include <QString>

namespace zr60b {

class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void showProgress(const QString& caption) = 0;  // frame visible, caption set, repainted
    virtual void setProgress(int percent) = 0;              // 0..100
    virtual void hideProgress() = 0;
};

}  // namespace zr60b
