/*
 * Shows HTML pages whose code spans do not wrap at their hyphens. Loading a page rewrites each
 * hyphen inside a code element to a non-breaking hyphen. Copying a selection turns those back into
 * plain hyphens, so pasted text carries ordinary hyphens.
 */
#include "app/ManualBrowser.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>

namespace zr60b {

namespace {
// U+2011: drawn as a hyphen, but a line may not wrap after it.
constexpr QChar kNonBreakingHyphen(0x2011);

QString withPlainHyphens(QString text) {
    return text.replace(kNonBreakingHyphen, QLatin1Char('-'));
}
}  // namespace

QString ManualBrowser::withUnbreakableCode(const QString& html) {
    // Only code elements with no nested tags match, since [^<]* stops at the first '<'.
    static const QRegularExpression code(QStringLiteral("<code>([^<]*)</code>"));
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& m : code.globalMatch(html)) {
        // Copies everything between matches unchanged, up to and including the opening tag.
        result += QStringView(html).mid(done, m.capturedStart(1) - done);
        // E.g. <code>a-b</code> keeps its tags and has its one hyphen replaced by U+2011, while
        // text outside code elements is untouched.
        result += m.captured(1).replace(QLatin1Char('-'), kNonBreakingHyphen);
        done = m.capturedEnd(1);
    }
    result += QStringView(html).mid(done);
    return result;
}

QVariant ManualBrowser::loadResource(int type, const QUrl& name) {
    QVariant resource = QTextBrowser::loadResource(type, name);
    // Only HTML resources that arrive as bytes are rewritten; every other resource passes through
    // as loaded.
    if (type != QTextDocument::HtmlResource || resource.userType() != QMetaType::QByteArray)
        return resource;
    const QByteArray bytes = resource.toByteArray();
    // decoderForHtml picks the encoding from the bytes. If it finds none that is valid, the bytes
    // are read as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    return withUnbreakableCode(decoder.isValid() ? QString(decoder(bytes))
                                                 : QString::fromUtf8(bytes));
}

QMimeData* ManualBrowser::createMimeDataFromSelection() const {
    const QTextDocumentFragment selection = textCursor().selection();
    auto* data = new QMimeData;
    // Both the plain-text and the HTML forms are restored, so either paste target gets ordinary
    // hyphens.
    data->setText(withPlainHyphens(selection.toPlainText()));
    data->setHtml(withPlainHyphens(selection.toHtml()));
    return data;
}

}  // namespace zr60b
