// The lock in front of the module's advanced features (clearing its statistics). It is open
// while the setting EncryptedPW deciphers to the access code; a correct entry opens it for good,
// a wrong one writes "0".
#pragma once

#include <QString>

#include "platform/Prompts.h"
#include "platform/SettingsStore.h"

namespace zr60b {

class AccessLock {
public:
    static inline const QString kSettingKey = QStringLiteral("EncryptedPW");
    static inline const QString kAbsentValue = QStringLiteral("1");
    static inline const QString kWrongEntryValue = QStringLiteral("0");
    static inline const QString kAccessCode = QStringLiteral("315608247");
    static inline const QString kCipherKey = QStringLiteral("40172953861027465318");
    static inline const QString kTitle =
        QStringLiteral("Enter Password To Enable Advanced Features");
    static inline const QString kPrompt = QStringLiteral("Enter Password");
    static inline const QString kDefaultEntry = QStringLiteral("000-000-000");
    static inline const QString kInvalidMessage = QStringLiteral("Password Invalid");
    static inline const QString kOpenedMessage =
        QStringLiteral("Password OK - Advanced Features Now Enabled");
    // The entry's form is NNN-NNN-NNN: only that many characters count.
    static constexpr int kEntryLength = 11;

    AccessLock(SettingsStore& settings, Prompts& prompts);

    bool isOpen() const;
    // True when the lock is open; while closed, asks for the code once and opens it when the
    // entry is right. An empty entry (Cancel) changes nothing.
    bool open();
    // The entry cut to its first eleven characters, without dashes and blanks.
    static QString codeOf(const QString& entry);

private:
    SettingsStore& m_settings;
    Prompts& m_prompts;
};

}  // namespace zr60b
