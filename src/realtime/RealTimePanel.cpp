/*
 * Builds the real-time window's widgets and serves as the RealTimeView that RealTimeDisplay writes
 * to. It holds two dials, four vertical gauges, the code and status readouts, and the Close and
 * Resume buttons. The full constructor creates the display with the panel itself as its view. It
 * then starts a timer whose every tick calls pollOnce. The frame-only constructor builds the same
 * widgets with no display and no timer, so Close then only emits closeClicked.
 */
#include "realtime/RealTimePanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/DialGauge.h"
#include "platform/LinearGauge.h"

namespace zr60b {

namespace {
const QColor kNormalBand(46, 160, 90);
const QColor kAlarmBand(200, 48, 48);
const QColor kAdvanceBand(52, 120, 200);

// A bold caption centred above a gauge column.
QLabel* legend(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return label;
}

QLabel* readout(const char* name, int lines, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setMinimumWidth(150);
    // The height fits the given number of lines plus 8 pixels. With a line spacing of 16, three
    // lines give 56.
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * lines + 8);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(12, 14, 16));
    palette.setColor(QPalette::WindowText, QColor(120, 230, 140));
    label->setPalette(palette);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

LinearGauge* linear(const char* name, const QString& title, QWidget* parent) {
    auto* gauge = new LinearGauge(parent);
    gauge->setObjectName(QString::fromLatin1(name));
    gauge->setTitle(title);
    // All four the same width, room for the cylinder legends above them.
    gauge->setMinimumWidth(120);
    gauge->setMaximumWidth(120);
    return gauge;
}

// The scale runs from -2 to 47, so the labels 0 to 45, every 5, sit inside the gauge ends.
void advanceScale(LinearGauge* gauge) {
    gauge->setUnitsText(QStringLiteral("deg BTDC"));  // degrees before top dead centre
    gauge->setScale(-2, 47);
    gauge->setBands({{-2, 47, kAdvanceBand}});
    gauge->setLabels(0, 45, 5);
}
}  // namespace

RealTimePanel::RealTimePanel(ProgramState& state, ModuleLink& link, Clock& clock, Prompts& prompts,
                             QWidget* frame)
    : QWidget(frame),
      m_display(std::make_unique<RealTimeDisplay>(state, link, clock, prompts, *this)) {
    build();
    connect(m_resume, &QPushButton::clicked, this, [this] { m_display->resume(); });

    // Runs for the life of the window; RealTimeActive alone decides whether a tick polls.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("tmrDataRead"));
    m_timer->setInterval(RealTimeDisplay::kTickMs);
    // Each tick goes through pollOnce, which drops it while the display is closed, a cycle runs or
    // the link is busy.
    connect(m_timer, &QTimer::timeout, this, [this] { m_display->pollOnce(); });
    m_timer->start();
}

// No display is created here; the Close handler checks m_display for this case.
RealTimePanel::RealTimePanel(QWidget* frame) : QWidget(frame) {
    build();
}

RealTimePanel::~RealTimePanel() = default;

void RealTimePanel::build() {
    setObjectName(QStringLiteral("pnlRealTimeData"));

    // Design-time scales; opening the display sets the speed and pressure ones in the units.
    m_tach = new DialGauge(this);
    m_tach->setObjectName(QStringLiteral("gauTach"));
    m_tach->setTitle(QStringLiteral("RPM"));
    m_tach->setUnitsText(QStringLiteral("x 1000"));
    m_tach->setDisplayMode(DialGauge::kValueCaption);
    // The needle counts thousands, so a maximum of 8 is 8000 rpm and the zone marks sit at 5700
    // and 6000 rpm.
    m_tach->setScale(8, 1);
    m_tach->setZoneMarks(5.7, 6);

    m_speedometer = new DialGauge(this);
    m_speedometer->setObjectName(QStringLiteral("gauSpeedometer"));
    m_speedometer->setTitle(QStringLiteral("SPEED"));
    m_speedometer->setUnitsText(QStringLiteral("MPH"));
    // These are the same numbers as the MPH scale that showUnitScales sets, so the unopened dial
    // already matches the imperial choice.
    m_speedometer->setScale(120, 10);
    m_speedometer->setMinorTicks(2);
    m_speedometer->setZoneMarks(55, 80);

    m_map = linear("gauMAP", QStringLiteral("MAP"), this);
    m_map->setUnitsText(QStringLiteral("In-Hg"));
    m_map->setScale(-1, 31);
    m_map->setBands({{-1, 31, kNormalBand}});
    m_map->setLabels(0, 30, 5);
    m_coil1 = linear("gauCoil1Adv", QStringLiteral("ADV"), this);
    advanceScale(m_coil1);
    m_coil2 = linear("gauCoil2Adv", QStringLiteral("ADV"), this);
    advanceScale(m_coil2);
    m_battery = linear("gauBatVolts", QStringLiteral("BAT V"), this);
    m_battery->setScale(-1, 19);
    // The band is red below 11 V and above 16 V, and green in between.
    m_battery->setBands({{-1, 11, kAlarmBand}, {11, 16, kNormalBand}, {16, 19, kAlarmBand}});
    m_battery->setLabels(0, 18, 2);

    m_diagCode = readout("lblDiagCodeNum", 2, this);
    // Three lines fit the longest status text: "Engine Running", "No Cyl ID" and "Bank Angle
    // Error".
    m_status = readout("lblStatusFlags", 3, this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("cmdCloseRealTimeData"));
    m_pausedNotice =
        new QLabel(QStringLiteral("Gauges paused by Esc.\nClick Resume to go on."), this);
    m_pausedNotice->setObjectName(QStringLiteral("lblPaused"));
    QFont pausedFont = m_pausedNotice->font();
    pausedFont.setBold(true);
    m_pausedNotice->setFont(pausedFont);
    // The notice and Resume appear only through setPaused(true).
    m_pausedNotice->hide();
    m_resume = new QPushButton(QStringLiteral("Resume"), this);
    m_resume->setObjectName(QStringLiteral("cmdResumeRealTimeData"));
    m_resume->hide();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(m_tach, 0, 0);
    grid->addWidget(m_speedometer, 0, 1);
    auto* bottom = new QHBoxLayout;
    // Each column puts a legend above its gauge, with the gauge taking the stretch. The MAP and
    // battery columns get empty legends so their gauges line up with the cylinder ones.
    const auto column = [&](const QString& caption, QWidget* gauge) {
        auto* box = new QVBoxLayout;
        box->addWidget(legend(caption, this));
        box->addWidget(gauge, 1);
        bottom->addLayout(box);
    };
    column(QString(), m_map);
    column(QStringLiteral("FRONT CYLINDER"), m_coil1);
    column(QStringLiteral("REAR CYLINDER"), m_coil2);
    column(QString(), m_battery);
    bottom->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(legend(QStringLiteral("DIAG CODE"), this));
    right->addWidget(m_diagCode);
    right->addSpacing(8);
    right->addWidget(legend(QStringLiteral("STATUS"), this));
    right->addWidget(m_status);
    right->addStretch(1);
    right->addWidget(m_pausedNotice);
    right->addWidget(m_resume, 0, Qt::AlignRight);
    right->addSpacing(8);
    right->addWidget(m_close, 0, Qt::AlignRight);
    bottom->addLayout(right);
    // The bottom row spans both dial columns.
    grid->addLayout(bottom, 1, 0, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);

    // The display is closed before the signal goes out, so listeners see it already inactive.
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_display) m_display->close();
        emit closeClicked();
    });
}

// The linear gauges give nullptr, so setDisplayMode and setCaption ignore them.
DialGauge* RealTimePanel::dial(LiveGauge gauge) const {
    return gauge == LiveGauge::Tach          ? m_tach
           : gauge == LiveGauge::Speedometer ? m_speedometer
                                             : nullptr;
}

void RealTimePanel::setFrameVisible(bool visible) {
    // The parent frame is hidden or shown as a whole. A panel without a parent hides or shows
    // itself.
    QWidget* frame = parentWidget() ? parentWidget() : this;
    frame->setVisible(visible);
}

// Every LiveGauge value has its own case, each routed to one widget.
void RealTimePanel::setNeedle(LiveGauge gauge, double value) {
    switch (gauge) {
        case LiveGauge::Tach:
            m_tach->setValue(value);
            break;
        case LiveGauge::Speedometer:
            m_speedometer->setValue(value);
            break;
        case LiveGauge::Map:
            m_map->setValue(value);
            break;
        case LiveGauge::Coil1Adv:
            m_coil1->setValue(value);
            break;
        case LiveGauge::Coil2Adv:
            m_coil2->setValue(value);
            break;
        case LiveGauge::BatVolts:
            m_battery->setValue(value);
            break;
    }
}

void RealTimePanel::setDisplayMode(LiveGauge gauge, int mode) {
    if (DialGauge* d = dial(gauge)) d->setDisplayMode(mode);
}

void RealTimePanel::setCaption(LiveGauge gauge, const QString& caption) {
    if (DialGauge* d = dial(gauge)) d->setCaption(caption);
}

void RealTimePanel::setSpeedometerScale(const SpeedometerScale& scale) {
    // The zone marks go on first, then the maximum and major division.
    m_speedometer->setZoneMarks(scale.amberMark, scale.zoneMark);
    m_speedometer->setScale(scale.maximum, scale.majorDivision);
}

void RealTimePanel::clearMapSecondarySettings() {
    // The pressure gauge's minor ticks, label decimals and bands start afresh.
    m_map->setMinorTicks(0);
    m_map->setLabelDecimals(0);
    m_map->setBands({});
}

void RealTimePanel::setMapScale(const LinearScale& scale) {
    m_map->setScale(scale.minimum, scale.maximum);
    // One normal-colour band covers bandFrom to bandTo. Together with the cleared settings, this
    // replaces whatever scale came before.
    m_map->setBands({{scale.bandFrom, scale.bandTo, kNormalBand}});
    m_map->setLabels(scale.firstLabel, scale.lastLabel, scale.labelStep);
    m_map->setUnitsText(scale.units);
}

void RealTimePanel::setDiagCodeText(const QString& text) {
    m_diagCode->setText(text);
}

void RealTimePanel::setStatusText(const QString& text) {
    // The module's line breaks are CR LF; a label breaks on LF alone.
    QString shown = text;
    // trimmed() drops the break left at the end. "Engine Running\r\nNo Cyl ID\r\n" shows as two
    // lines with no blank third.
    m_status->setText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
}

void RealTimePanel::setPaused(bool paused) {
    // The notice and Resume button always show and hide together.
    m_pausedNotice->setVisible(paused);
    m_resume->setVisible(paused);
}

}  // namespace zr60b
