/*
 * A small panel for the logging interval: a text box, its legend, OK and Upload To ZR60B. It
 * passes every user action to m_logic, then calls refresh to copy the logic's text and visibility
 * back into the widgets and the surrounding frame. The logic owns the state; the panel only
 * mirrors it.
 */
#include "app/LoggingParametersPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zr60b {

namespace {
constexpr int kTextWidth = 60;
}  // namespace

LoggingParametersPanel::LoggingParametersPanel(ProgramState& state, Prompts& prompts,
                                               SettingsStore& settings, ModuleLink& link,
                                               QWidget* frame)
    : QWidget(frame), m_logic(state, prompts, settings, link), m_frame(frame) {
    setObjectName(QStringLiteral("pnlZR60BParams"));
    // The box starts with the logic's text and stays in step with it through refresh.
    m_text = new QLineEdit(m_logic.text(), this);
    m_text->setObjectName(QStringLiteral("txtDataLogInterval"));
    m_text->setFixedWidth(kTextWidth);
    m_legend = new QLabel(kLegend, this);
    m_legend->setObjectName(QStringLiteral("lblLogIntervallLegend"));
    // The buddy sends the legend's mnemonic to the text box.
    m_legend->setBuddy(m_text);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdZR60BParamsOK"));
    m_upload = new QPushButton(QStringLiteral("Upload To ZR60B"), this);
    m_upload->setObjectName(QStringLiteral("cmdZR60BParamsUpload"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_text, 0, 0);
    layout->addWidget(m_legend, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_upload);
    buttons->addStretch(1);
    layout->addLayout(buttons, 1, 0, 1, 2);

    // textEdited fires only for user typing, not for setText, so refresh never loops back into
    // setText on the logic.
    connect(m_text, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_logic.setText(text); });
    // Leaving the text box corrects the value before a click on OK or Upload is handled.
    connect(m_text, &QLineEdit::editingFinished, this, &LoggingParametersPanel::validateInterval);
    connect(m_ok, &QPushButton::clicked, this, &LoggingParametersPanel::keep);
    connect(m_upload, &QPushButton::clicked, this, &LoggingParametersPanel::upload);
}

void LoggingParametersPanel::open() {
    m_logic.open();
    refresh();
    if (m_logic.visible()) m_text->setFocus();
}

// editingFinished fires on Return and on loss of focus; the logic is asked to validate only when
// it has a pending check.
void LoggingParametersPanel::validateInterval() {
    if (!m_logic.validationPending()) return;
    m_logic.validateInterval();
    refresh();
}

void LoggingParametersPanel::keep() {
    m_logic.keep();
    refresh();
}

void LoggingParametersPanel::upload() {
    m_logic.upload();
    refresh();
}

// Only Upload uses the link, so OK stays enabled while the link is busy.
void LoggingParametersPanel::setLinkBusy(bool busy) {
    m_upload->setEnabled(!busy);
}

// Sets the text only when it differs, so a refresh does not reset the cursor while the user is
// typing. The frame's visibility follows the logic.
void LoggingParametersPanel::refresh() {
    if (m_text->text() != m_logic.text()) m_text->setText(m_logic.text());
    if (m_frame) m_frame->setVisible(m_logic.visible());
}

}  // namespace zr60b
