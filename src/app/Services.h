// What the main window and its commands reach: the program-wide values and the seams to the
// outside. The application object fills it; tests fill it with doubles.
#pragma once

#include <QString>

#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"
#include "state/ProgramState.h"

class QPrinter;

namespace zr60b {

class ModuleLink;

struct Services {
    ProgramState& state;
    SettingsStore& settings;
    Prompts& prompts;
    Clock& clock;
    // The printer Print Setup chooses and every report prints on; null where nothing prints.
    QPrinter* printer = nullptr;
    // The folder the program file lives in: branding file, logo, help and chart template.
    QString programFolder;
    // The serial line to the module and the exchanges over it, once the application has them.
    SerialPort* port = nullptr;
    ModuleLink* link = nullptr;
};

}  // namespace zr60b
