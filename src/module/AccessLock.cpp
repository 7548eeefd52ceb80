/*
 * Guards the advanced features with an access code kept enciphered in the properties section;
 * isOpen deciphers the stored value on each call, and open prompts only when that fails.
 */
#include "module/AccessLock.h"

#include "module/AccessCipher.h"

namespace zr60b {

namespace {
QString section() {
    return QString::fromLatin1(SettingsStore::kProperties);
}
}  // namespace

AccessLock::AccessLock(SettingsStore& settings, Prompts& prompts)
    : m_settings(settings), m_prompts(prompts) {}

bool AccessLock::isOpen() const {
    const QString stored = m_settings.read(section(), kSettingKey, kAbsentValue);
    return AccessCipher::apply(stored, kCipherKey) == kAccessCode;
}

QString AccessLock::codeOf(const QString& entry) {
    // Only the first kEntryLength characters count, and dashes and spaces are dropped, so a
    // grouped entry compares as the bare code.
    QString code = entry.left(kEntryLength);
    code.remove(u'-');
    code.remove(u' ');
    return code;
}

bool AccessLock::open() {
    if (isOpen()) return true;
    const QString entry = m_prompts.inputBox(kPrompt, kTitle, kDefaultEntry).value_or(QString());
    // Cancel or an empty entry returns false without touching the stored value.
    if (entry.isEmpty()) return false;
    const QString code = codeOf(entry);
    if (code != kAccessCode) {
        // A wrong entry overwrites whatever value was stored before.
        m_settings.write(section(), kSettingKey, kWrongEntryValue);
        m_prompts.messageBox(kInvalidMessage, Style::kOk + Style::kExclamation, kTitle);
        return false;
    }
    m_settings.write(section(), kSettingKey, AccessCipher::apply(code, kCipherKey));
    m_prompts.messageBox(kOpenedMessage, Style::kOk + Style::kInformation, kTitle);
    return true;
}

}  // namespace zr60b
