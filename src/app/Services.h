// What the main window and its commands reach: the program-wide values and the seams to the
// outside. The application object fills it; tests fill it with doubles (a link over a simulated
// or scripted port).
#pragma once

#include <QString>

#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"
#include "state/ProgramState.h"

namespace zr60b {

class ModuleLink;

struct Services {
    ProgramState& state;
    SettingsStore& settings;
    Prompts& prompts;
    Clock& clock;
    // The serial line to the module and the exchanges over it.
    SerialPort& port;
    ModuleLink& link;
    // The folder the program file lives in: branding file, logo, help and chart template.
    QString programFolder;
};

}  // namespace zr60b
