// The advanced-features lock: the cipher that keeps the access code, the forms of entry that
// count as the code, and the lock's states as the statistics clear meets them.
#include <QtTest>

#include "module/AccessCipher.h"
#include "module/AccessLock.h"
#include "module/ClearCommands.h"
#include "support/LinkRig.h"

using namespace zr60b;
using namespace zr60b::test;

namespace {

using L = AccessLock;
// The settings key under which the lock keeps its state.
const QString kKey = QStringLiteral("EncryptedPW");
// The enciphered code, as the opened lock keeps it.
QString opened() {
    // Applying the cipher with kCipherKey to the access code gives the value the settings hold
    // once the lock is open.
    return AccessCipher::apply(L::kAccessCode, L::kCipherKey);
}

// commands is built from rig in its member initializer, so rig must stay declared before it.
struct Rig {
    LinkRig rig;
    ClearCommands commands{rig.state, rig.prompts, rig.settings, rig.link};
    // The input box is expected with its title, text and the default "000-000-000"; a reply of
    // nullopt stands for a cancelled box.
    void expectEntry(std::optional<QString> reply) {
        rig.prompts.expectInput(QStringLiteral("Enter Password"),
                                QStringLiteral("Enter Password To Enable Advanced Features"),
                                QStringLiteral("000-000-000"), std::move(reply));
    }
    // The statistics confirmation is expected as an OK/Cancel box with the exclamation icon.
    void expectConfirmation(Answer answer) {
        rig.prompts.expectMessage(ClearCommands::kStatistics.texts.confirmation,
                                  Style::kOkCancel + Style::kExclamation,
                                  ClearCommands::kStatistics.texts.title, answer);
    }
};

}  // namespace

class TestAccessLock : public QObject {
    Q_OBJECT
private slots:
    void cipherUndoesItself_data();
    void cipherUndoesItself();
    void cipherDependsOnKey();
    void entry_data();
    void entry();
    void cancelledEntryChangesNothing();
    void openLockIsNotAskedAgain();
    void storedValueThatDoesNotDecipherKeepsItClosed_data();
    void storedValueThatDoesNotDecipherKeepsItClosed();
};

void TestAccessLock::cipherUndoesItself_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("access code") << L::kAccessCode;
    QTest::newRow("absent") << QStringLiteral("1");
    QTest::newRow("wrong entry") << QStringLiteral("0");
    // The empty row and the non-ASCII row show that the length is kept and that characters which
    // are not plain pass through unchanged.
    QTest::newRow("empty") << QString();
    QTest::newRow("letters and signs") << QStringLiteral("Ab-9 z=\"x\";\\é");
}

void TestAccessLock::cipherUndoesItself() {
    QFETCH(QString, text);
    const QString once = AccessCipher::apply(text, L::kCipherKey);
    // With one key the cipher is its own inverse: applied twice, it gives back the text.
    QCOMPARE(AccessCipher::apply(once, L::kCipherKey), text);
    QCOMPARE(once.size(), text.size());
    // Letters and digits stay letters and digits: plain text for every settings store.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Plain means a digit or an ASCII letter, so "é" counts as a letter but stays as it is.
        const bool plain = text[i].isDigit() || (text[i].unicode() < 128 && text[i].isLetter());
        if (plain)
            QVERIFY(once[i].unicode() < 128 && once[i].isLetterOrNumber());
        else
            QCOMPARE(once[i], text[i]);
    }
}

void TestAccessLock::cipherDependsOnKey() {
    // The enciphered code differs from the clear code, and a different key gives a different
    // result.
    QVERIFY(opened() != L::kAccessCode);
    QVERIFY(AccessCipher::apply(L::kAccessCode, QStringLiteral("12345678901234567890")) !=
            opened());
}

void TestAccessLock::entry_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // The rows fit a rule that reads only the first eleven characters and needs the code's nine
    // digits among them: "-99" falls past the eleventh character, and a leading blank pushes the
    // final 7 out.
    QTest::newRow("dashes") << "315-608-247" << true;
    QTest::newRow("blanks") << "315 608 247" << true;
    QTest::newRow("digits only") << "315608247" << true;
    QTest::newRow("extra after the eleventh") << "315-608-247-99" << true;
    QTest::newRow("blank pushes a digit out") << " 315-608-247" << false;
    QTest::newRow("default text") << "000-000-000" << false;
    QTest::newRow("wrong digit") << "315-608-248" << false;
}

// One attempt per click: a right entry opens the lock for good and goes on to the confirmation;
// a wrong one writes "0" and ends the command.
void TestAccessLock::entry() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    Rig r;
    r.expectEntry(typed);
    if (accepted) {
        r.rig.prompts.expectMessage(QStringLiteral("Password OK - Advanced Features Now Enabled"),
                                    Style::kOk + Style::kInformation, L::kTitle);
        r.expectConfirmation(Answer::Cancel);
    } else {
        r.rig.prompts.expectMessage(QStringLiteral("Password Invalid"),
                                    Style::kOk + Style::kExclamation, L::kTitle);
    }
    // With the lock closed, the statistics clear asks for the code first. A right code opens the
    // lock and goes on to the confirmation, which is answered Cancel here, so no byte is sent.
    r.commands.clearStatistics();
    QVERIFY(r.rig.prompts.remaining().isEmpty());
    QCOMPARE(r.rig.settings.get(kKey), accepted ? opened() : QStringLiteral("0"));
    // A new AccessLock built on the same settings reports the same state, so the lock's state
    // lives in the settings and not in the object.
    QCOMPARE(AccessLock(r.rig.settings, r.rig.prompts).isOpen(), accepted);
    QVERIFY(r.rig.port.sentBytes().isEmpty());
}

void TestAccessLock::cancelledEntryChangesNothing() {
    Rig r;
    // Cancelling the box and confirming an empty entry are both treated as no entry: no message is
    // shown, and the key is never written.
    r.expectEntry(std::nullopt);
    r.commands.clearStatistics();
    r.expectEntry(QString());
    r.commands.clearStatistics();
    QVERIFY(r.rig.prompts.remaining().isEmpty());
    QVERIFY(!r.rig.settings.has(kKey));
    QVERIFY(r.rig.port.sentBytes().isEmpty());
}

void TestAccessLock::openLockIsNotAskedAgain() {
    Rig r;
    r.expectEntry(QStringLiteral("315-608-247"));
    // Once the lock is open, the second clearStatistics skips the entry box; OK sends the clear,
    // and the module zeroes byte 0.
    r.rig.prompts.expectMessage(L::kOpenedMessage, Style::kOk + Style::kInformation, L::kTitle);
    r.expectConfirmation(Answer::Cancel);
    r.commands.clearStatistics();
    // The next click, and the next run of the program, go straight to the confirmation.
    r.expectConfirmation(Answer::Ok);
    r.rig.prompts.expectMessage(ClearCommands::kStatistics.texts.success,
                                Style::kOk + Style::kInformation,
                                ClearCommands::kStatistics.texts.title);
    r.commands.clearStatistics();
    QVERIFY(r.rig.prompts.remaining().isEmpty());
    QCOMPARE(int(r.rig.module.memory()[0]), 0);  // the statistics are gone
}

void TestAccessLock::storedValueThatDoesNotDecipherKeepsItClosed_data() {
    QTest::addColumn<QString>("stored");
    // "0", the code in clear, and arbitrary bytes all fail to decipher to the code, so only the
    // enciphered form opens the lock. The box still appears, and cancelling it leaves the stored
    // value untouched.
    QTest::newRow("after a wrong entry") << "0";
    QTest::newRow("the code in clear") << L::kAccessCode;
    QTest::newRow("from another program") << "\x01\x7F garbage";
}

void TestAccessLock::storedValueThatDoesNotDecipherKeepsItClosed() {
    QFETCH(QString, stored);
    Rig r;
    r.rig.settings.set(kKey, stored);
    QVERIFY(!AccessLock(r.rig.settings, r.rig.prompts).isOpen());
    r.expectEntry(std::nullopt);
    r.commands.clearStatistics();
    QVERIFY(r.rig.prompts.remaining().isEmpty());
    QCOMPARE(r.rig.settings.get(kKey), stored);
}

QTEST_GUILESS_MAIN(TestAccessLock)
#include "tst_accesslock.moc"
