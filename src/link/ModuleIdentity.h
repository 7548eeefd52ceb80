// How every command that reads or writes the module's memory begins: the link check, then the
// firmware identification shown to the technician. A module that gives no identification, or
// an empty one, is told in the command's own words and the command goes no further.
#pragma once

#include <QString>

#include "link/ModuleLink.h"
#include "platform/Procedure.h"
#include "platform/Prompts.h"

namespace zr60b {

struct ModuleIdentityTexts {
    QString title;              // the command's message boxes
    QString noLinkMessage;      // all link checks failed
    QString readFailedMessage;  // the identification did not arrive
    QString invalidMessage;     // it arrived empty
};

// Runs as steps of the caller's procedure. `firmwareId` receives the identification (empty when
// the read failed). True when the module answered with one and "Firmware ID: ..." was shown;
// false when the command must stop: no link, no identification, or the program is closing
// (then no box is shown, so none holds the exit).
bool identifyModule(Steps& s, ModuleLink& link, Prompts& prompts, const ModuleIdentityTexts& texts,
                    QString& firmwareId);

}  // namespace zr60b
