#include "ui/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/ProgramState.h"
#include "platform/Platform.h"
#include "ui/WindowsToolkit.h"

namespace {

// Designed sizes and places, in twips.
constexpr int kWindowWidth = 8685;
constexpr int kWindowHeight = 2955;
constexpr int kHelpWindowHeight = 4145;
constexpr int kButtonTop = 2610;
constexpr int kHelpButtonTop = 3410;
constexpr int kButtonWidth = 1635;
constexpr int kButtonHeight = 285;
constexpr std::array<int, 4> kButtonLefts{765, 2520, 4275, 6030};
constexpr int kButtonGap = 150;
constexpr int kCaptionCharWidth = 135;
constexpr int kTextHeight = 2385;
constexpr int kTextHeightWithInput = 2085;
constexpr int kTextHeightHelp = 3200;
constexpr int kOutlineHeightHelp = 3290;
constexpr int kHelpTopBelowMainWindow = 1750;
constexpr int kTimerIntervalMs = 10;
constexpr int kLogInFieldLength = 15;
// Long enough for any yearly entitlement; keeps a typed number from overflowing.
constexpr int kHoursFieldLength = 6;

const char* const kPictureControls[7] = {"imgWarning",   "imgPresenting", "imgInforming",       "imgCongratulating",
                                         "imgPaniquing", "imgAshamed",    "imgAlternatePicture"};
const char* const kPictureFiles[6] = {"Warning", "Presenting", "Informing", "Congratulating", "Paniquing", "Ashamed"};

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);

// The password box shows a star per character, whatever the style's own choice.
class StarPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter) {
            return u'*';
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The message text's font: a small sans of about 60 characters a line, so the program's texts,
// written for a box of this size, show whole in it.
constexpr int kMessageTextPixelSize = 11;
// Tab stops every eight average characters, unless a text's tabbed lines need a spacing of their own.
constexpr int kTabStopCharacters = 8;
// The text's margin inside its box, in pixels.
constexpr int kMessageTextMargin = 2;

QFont MessageTextFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(kMessageTextPixelSize);
    return f;
}

qreal UsualTabStopDistance(const QFont& font) {
    return kTabStopCharacters * QFontMetricsF(font).averageCharWidth();
}

void SetMessageFont(QPlainTextEdit* box, const QFont& font) {
    box->setFont(font);
    box->document()->setDefaultFont(font);
    box->document()->setDocumentMargin(kMessageTextMargin);
    box->setTabStopDistance(UsualTabStopDistance(font));
}

// Tabbed lines: the labels and figures of a line, the tabs between them, and where they land on a
// grid of evenly spaced stops. A tab goes to the first stop past the text before it, as the text box
// lays it out.
struct TabbedLine {
    int block;                    // lines of one block follow each other with no untabbed line between
    std::vector<qreal> segments;  // the widths of the texts between runs of tabs, the last one included
    std::vector<int> runs;        // how many tabs follow each segment but the last
};

struct TabbedPlaces {
    bool clear = true;           // every tab leaves at least the gap after the text before it
    qreal end = 0;               // where the line's last text ends
    std::vector<qint64> starts;  // the stop (by number) at which each field after a run of tabs starts
};

TabbedPlaces PlaceOnStops(const TabbedLine& line, qreal distance, qreal gap) {
    TabbedPlaces places;
    qreal x = 0;
    for (size_t i = 0; i < line.runs.size(); ++i) {
        x += line.segments[i];
        const auto stop = static_cast<qint64>(std::floor(x / distance)) + 1;
        places.clear = places.clear && stop * distance - x >= gap;
        places.starts.push_back(stop + line.runs[i] - 1);
        x = static_cast<qreal>(places.starts.back()) * distance;
    }
    places.end = x + line.segments.back();
    return places;
}

// Whether the lines of each block that have as many fields start each field on the same stop.
bool FieldsShareTheirStops(const std::vector<TabbedLine>& lines, const std::vector<TabbedPlaces>& places) {
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t j = i + 1; j < lines.size() && lines[j].block == lines[i].block; ++j) {
            if (places[i].starts.size() == places[j].starts.size() && places[i].starts != places[j].starts) {
                return false;
            }
        }
    }
    return true;
}

// The tab-stop spacing for one text. The program's texts line their figures up with tabs counted for
// the stops of a font of their own; in this one a label may end a hair before the stop its tab goes
// to, which runs the figure into it, and lines meant to share a column may reach different stops.
// Each text therefore takes, of the spacings near the usual one, the nearest at which every tab clears
// its label by the gap, the figures of a block share their column, and every tabbed line stays within
// the width; failing that, the nearest at which the labels are clear and the lines fit; failing that,
// the usual spacing.
qreal TabStopDistanceFor(const QTextDocument& document, const QFont& font, qreal usual, qreal width) {
    const QFontMetricsF metrics(font);
    std::vector<TabbedLine> lines;
    int block = 0;
    bool previousTabbed = false;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        const bool tabbed = text.contains(u'\t');
        if (tabbed) {
            block += previousTabbed ? 0 : 1;
            TabbedLine line{block, {}, {}};
            qsizetype start = 0;
            qsizetype i = 0;
            while (i < text.size()) {
                if (text[i] != u'\t') {
                    ++i;
                    continue;
                }
                line.segments.push_back(metrics.horizontalAdvance(text.mid(start, i - start)));
                const qsizetype run = i;
                while (i < text.size() && text[i] == u'\t') {
                    ++i;
                }
                line.runs.push_back(static_cast<int>(i - run));
                start = i;
            }
            line.segments.push_back(metrics.horizontalAdvance(text.mid(start)));
            lines.push_back(std::move(line));
        }
        previousTabbed = tabbed;
    }
    if (lines.empty()) {
        return usual;
    }
    const qreal gap = 2 * metrics.horizontalAdvance(u' ');
    // Quarter pixels: the layout holds tab positions exactly at that step.
    constexpr qreal kStep = 0.25;
    const qreal lowest = 0.75 * usual;
    std::optional<qreal> clearAndFitting;
    const auto alignedAt = [&](qreal distance) {
        std::vector<TabbedPlaces> places;
        bool clearAndFits = true;
        for (const TabbedLine& line : lines) {
            places.push_back(PlaceOnStops(line, distance, gap));
            clearAndFits = clearAndFits && places.back().clear && places.back().end <= width;
        }
        if (!clearAndFits) {
            return false;
        }
        if (!clearAndFitting) {
            clearAndFitting = distance;
        }
        return FieldsShareTheirStops(lines, places);
    };
    for (int k = 0; usual + k * kStep <= width || usual - k * kStep >= lowest; ++k) {
        if (alignedAt(usual + k * kStep)) {
            return usual + k * kStep;
        }
        if (k > 0 && usual - k * kStep >= lowest && alignedAt(usual - k * kStep)) {
            return usual - k * kStep;
        }
    }
    return clearAndFitting.value_or(usual);
}

// Callers write line breaks as CR LF; the text box wants plain line feeds.
QString PlainLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

int HalfRoundedToEven(int twiceValue) {
    return static_cast<int>(std::nearbyint(twiceValue / 2.0));
}

void SetWhiteBackground(QWidget* w) {
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, kWhite);
        p.setColor(g, QPalette::Base, kWhite);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetTextColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::WindowText, c);
        p.setColor(g, QPalette::Text, c);
    }
    w->setPalette(p);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QFont& font, int l, int t, int w,
                  int h) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    SetTextColor(label, kRed);
    PlaceTwips(label, l, t, w, h);
    return label;
}

QLineEdit* MakeLineEdit(QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    PlaceTwips(box, l, t, w, h);
    return box;
}

// A picture drawn at the size it is shown, so the drawing stays sharp when stretched.
QPixmap RenderPicture(const QString& path, const QSize& size) {
    QImageReader reader(path);
    reader.setScaledSize(size);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

}  // namespace

MessageBox::MessageBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("MessageBox"));
    BuildControls();

    // Loading: every picture hidden, the time-out's base now, the timer ticking.
    for (QLabel* picture : mPictures) {
        picture->hide();
    }
    mdtShownAt = Platform::TheClock().Now();
    connect(timMessageBoxTimer, &QTimer::timeout, this, &MessageBox::timMessageBoxTimer_Timer);
    for (int i = 0; i < 4; ++i) {
        connect(Button(i), &QPushButton::clicked, this, [this, i] { cmdMsgBxButton_Click(i); });
    }
    connect(chkChangePassword, &QCheckBox::clicked, this, &MessageBox::chkChangePassword_Click);

    // The box sees every key before its controls do: Enter, Escape and the arrows between the
    // buttons are its own.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
    timMessageBoxTimer->start(kTimerIntervalMs);
}

MessageBox::~MessageBox() = default;

void MessageBox::BuildControls() {
    SetWhiteBackground(this);
    setFixedSize(Px(kWindowWidth), Px(kWindowHeight));

    // The outline lies behind the text it surrounds, so it is made first.
    shpOutlineMessage = new QFrame(this);
    shpOutlineMessage->setObjectName(QStringLiteral("shpOutlineMessage"));
    shpOutlineMessage->setFrameShape(QFrame::Box);
    shpOutlineMessage->setFrameShadow(QFrame::Plain);
    PlaceTwips(shpOutlineMessage, 2430, 45, 6225, 2490);
    shpOutlineMessage->hide();

    txtMsgBxMessage = new QPlainTextEdit(this);
    txtMsgBxMessage->setObjectName(QStringLiteral("txtMsgBxMessage"));
    txtMsgBxMessage->setReadOnly(true);
    txtMsgBxMessage->setFrameShape(QFrame::NoFrame);
    txtMsgBxMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMsgBxMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtMsgBxMessage->setFocusPolicy(Qt::ClickFocus);
    SetMessageFont(txtMsgBxMessage, MessageTextFont());
    SetWhiteBackground(txtMsgBxMessage);
    PlaceTwips(txtMsgBxMessage, 2475, 90, 6135, kTextHeight);

    txtHideScrollBar = MakeLineEdit(this, "txtHideScrollBar", 8370, 90, 240, 2400);
    txtHideScrollBar->setEnabled(false);
    txtHideScrollBar->setFrame(false);
    SetWhiteBackground(txtHideScrollBar);

    txtMsgBxInputBox = MakeLineEdit(this, "txtMsgBxInputBox", 2520, 2205, 5880, 285);
    txtMsgBxInputBox->hide();

    const QFont small = ProgramFont(QStringLiteral("MS Sans Serif"), 8.25, true, true);
    fraStandardEntitlement = new QFrame(this);
    fraStandardEntitlement->setObjectName(QStringLiteral("fraStandardEntitlement"));
    SetWhiteBackground(fraStandardEntitlement);
    PlaceTwips(fraStandardEntitlement, 3285, 1575, 4335, 510);
    lblHours = MakeLabel(fraStandardEntitlement, "lblHours", QStringLiteral("Hours:"), small, 45, 225, 1050, 285);
    txtHours = MakeLineEdit(fraStandardEntitlement, "txtHours", 1125, 180, 915, 285);
    lblMinutes = MakeLabel(fraStandardEntitlement, "lblMinutes", QStringLiteral("Minutes"), small, 2070, 225, 960, 285);
    txtMinutes = MakeLineEdit(fraStandardEntitlement, "txtMinutes", 3060, 180, 915, 285);
    for (QLineEdit* box : {txtHours, txtMinutes}) {
        ApplyKeyFilter(box, KeyFilterValidator::Kind::Digits);
        box->setMaxLength(kHoursFieldLength);
    }
    fraStandardEntitlement->hide();

    const QFont large = ProgramFont(QStringLiteral("MS Sans Serif"), 12, true, false);
    const QFont largeItalic = ProgramFont(QStringLiteral("MS Sans Serif"), 12, true, true);
    fraLogIn = new QFrame(this);
    fraLogIn->setObjectName(QStringLiteral("fraLogIn"));
    fraLogIn->setFrameShape(QFrame::NoFrame);
    SetWhiteBackground(fraLogIn);
    PlaceTwips(fraLogIn, 2700, 675, 5730, 1725);
    lblUsername = MakeLabel(fraLogIn, "lblUsername", QString(), large, 360, 225, 2100, 375);
    lblPassword = MakeLabel(fraLogIn, "lblPassword", QString(), large, 360, 675, 2100, 375);
    shpChangePassword = new QFrame(fraLogIn);
    shpChangePassword->setObjectName(QStringLiteral("shpChangePassword"));
    shpChangePassword->setFrameShape(QFrame::Box);
    shpChangePassword->setFrameShadow(QFrame::Plain);
    SetTextColor(shpChangePassword, kRed);
    PlaceTwips(shpChangePassword, 360, 1080, 4605, 510);
    lblChangePassword = MakeLabel(fraLogIn, "lblChangePassword", QString(), largeItalic, 900, 1125, 3900, 375);
    fraLogIn->hide();

    txtUsername = MakeLineEdit(this, "txtUsername", 5220, 855, 2445, 375);
    txtPassword = MakeLineEdit(this, "txtPassword", 5220, 1305, 2445, 375);
    for (QLineEdit* box : {txtUsername, txtPassword}) {
        box->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 12));
        box->setMaxLength(kLogInFieldLength);
        box->hide();
    }
    auto* stars = new StarPasswordStyle;
    stars->setParent(txtPassword);
    txtPassword->setStyle(stars);
    txtPassword->setEchoMode(QLineEdit::Password);

    chkChangePassword = new QCheckBox(this);
    chkChangePassword->setObjectName(QStringLiteral("chkChangePassword"));
    SetWhiteBackground(chkChangePassword);
    PlaceTwips(chkChangePassword, 3240, 1890, 240, 240);
    chkChangePassword->hide();

    const QFont buttonFont = ProgramFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdMsgBxButton%1").arg(i + 1));
        b->setFont(buttonFont);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
        PlaceTwips(b, kButtonLefts[static_cast<size_t>(i)], kButtonTop, kButtonWidth, kButtonHeight);
        b->hide();
        mButtons[static_cast<size_t>(i)] = b;
    }

    for (int i = 0; i < 7; ++i) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QString::fromLatin1(kPictureControls[i]));
        picture->setFrameShape(QFrame::Box);
        picture->setScaledContents(true);
        if (i < 6) {
            PlaceTwips(picture, 45, 45, 2355, 2400);
            picture->setPixmap(RenderPicture(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(kPictureFiles[i])),
                                             picture->size()));
        } else {
            PlaceTwips(picture, 315, 315, 1815, 1905);
        }
        mPictures[static_cast<size_t>(i)] = picture;
    }

    timMessageBoxTimer = new QTimer(this);
    timMessageBoxTimer->setObjectName(QStringLiteral("timMessageBoxTimer"));

    // The buttons come first in the tab order, then the boxes; Tab and the arrow keys reach every
    // button the box shows.
    QWidget* previous = Button(0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Button(1), Button(2), Button(3), txtMsgBxMessage, txtMsgBxInputBox, txtHours,
                                         txtMinutes, txtUsername, txtPassword, chkChangePassword}) {
        setTabOrder(previous, w);
        previous = w;
    }
}

std::vector<MessageBox::ButtonPlace> MessageBox::ArrangeMessageBoxButtons(int windowWidth,
                                                                          const std::vector<int>& widths,
                                                                          bool firstRunLayout, bool equalButtons) {
    std::vector<ButtonPlace> places;
    switch (widths.size()) {
        case 1:
            places.push_back({HalfRoundedToEven(windowWidth - widths[0]), widths[0]});
            break;
        case 2: {
            const int left1 = HalfRoundedToEven(windowWidth - (widths[0] + widths[1]) - kButtonGap);
            places.push_back({left1, widths[0]});
            places.push_back({left1 + widths[0] + kButtonGap, widths[1]});
            break;
        }
        case 3: {
            const int left1 = HalfRoundedToEven(windowWidth - (widths[0] + widths[1] + widths[2]) - 2 * kButtonGap);
            const int left2 = left1 + widths[0] + kButtonGap;
            places.push_back({left1, widths[0]});
            places.push_back({left2, widths[1]});
            places.push_back({left2 + widths[1] + kButtonGap, widths[2]});
            break;
        }
        case 4:
            if (firstRunLayout && !equalButtons) {
                // The first run's question: its third answer is a long sentence.
                places = {{45, 1320}, {1440, 1320}, {2835, 4020}, {6930, 1725}};
            } else if (firstRunLayout) {
                places = {{765, 1320}, {2520, 1320}, {4275, 1320}, {6030, 1725}};
            } else {
                for (size_t i = 0; i < 4; ++i) {
                    places.push_back({kButtonLefts[i], widths[i]});
                }
            }
            break;
        default:
            break;
    }
    return places;
}

void MessageBox::PrepareMessageBox(const MessageRequest& request) {
    mRequest = request;
    const bool english = IsEnglish();

    // Captions, title and text; everything as plain text (names and comments may hold "<").
    txtMsgBxMessage->setPlainText(PlainLines(request.prompt));
    setWindowTitle(request.title);
    const QStringList captions = request.Captions();
    mButtonCount = std::clamp(static_cast<int>(captions.size()), 1, 4);
    const bool callerCaptions = request.buttons >= 11 && request.buttons <= 14;
    std::vector<int> widths;
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = Button(i);
        const QString caption = captions.value(i);
        b->setText(caption);
        if (i < mButtonCount) {
            widths.push_back(callerCaptions ? static_cast<int>(caption.size()) * kCaptionCharWidth : kButtonWidth);
        }
    }

    // The default button holds the focus when the box shows and answers Enter. A number past the
    // visible buttons falls back to the first, so Enter never answers with a button the user cannot see.
    mDefaultButton = (request.defaultButton >= 0 && request.defaultButton < mButtonCount) ? request.defaultButton : 0;

    // The hours-and-minutes entry.
    mHoursShown = request.hoursEntry;
    fraStandardEntitlement->setVisible(mHoursShown);
    if (mHoursShown) {
        lblHours->setText(english ? QStringLiteral("Hours") : QStringLiteral("Heures"));
    }

    // The log-in panel.
    mLogInShown = request.logIn;
    fraLogIn->setVisible(mLogInShown);
    txtUsername->setVisible(mLogInShown);
    txtPassword->setVisible(mLogInShown);
    chkChangePassword->setVisible(mLogInShown);
    if (mLogInShown) {
        lblUsername->setText(request.lblUsername);
        lblPassword->setText(request.lblPassword);
        lblChangePassword->setText(request.lblChangePassword);
        txtUsername->setText(request.initialUsername);
        if (request.lockUsername) {
            txtUsername->setText(request.lockedUsername);
            txtUsername->setReadOnly(true);
            txtUsername->setEnabled(false);
        }
        chkChangePassword->setEnabled(!request.changePasswordDisabled);
    }
    if (request.messageRedLargeBold) {
        SetTextColor(txtMsgBxMessage, kRed);
        SetMessageFont(txtMsgBxMessage, ProgramFont(QStringLiteral("MS Sans Serif"), 12, true));
    }

    // The alternate picture: one of the main window's icons, lent by the caller.
    if (!request.alternatePicture.isEmpty()) {
        QLabel* alternate = mPictures[6];
        alternate->setPixmap(RenderPicture(request.alternatePicture, alternate->size()));
    }

    // Heights of the text, the input line, the help layout.
    mInputShown = request.input;
    int textHeight = kTextHeight;
    mWindowHeight = kWindowHeight;
    if (mInputShown) {
        textHeight = kTextHeightWithInput;
        // The cover of the text's scroll bar ends with the shortened text: at its designed height it
        // would lie over the input line's right end, which then looked cut off.
        PlaceTwips(txtHideScrollBar, 8370, 90, 240, kTextHeightWithInput);
        ApplyKeyFilter(txtMsgBxInputBox, request.inputFilter);
        txtMsgBxInputBox->show();
        txtMsgBxInputBox->setText(request.initialInputText);
    } else if (request.helpTopic) {
        textHeight = kTextHeightHelp;
        txtMsgBxInputBox->hide();
    } else {
        txtMsgBxInputBox->hide();
    }
    PlaceTwips(txtMsgBxMessage, 2475, 90, 6135, textHeight);
    const QFont textFont = txtMsgBxMessage->document()->defaultFont();
    txtMsgBxMessage->setTabStopDistance(
        TabStopDistanceFor(*txtMsgBxMessage->document(), textFont, UsualTabStopDistance(textFont), TextWidth()));
    int buttonTop = kButtonTop;
    if (request.helpTopic) {
        mWindowHeight = kHelpWindowHeight;
        buttonTop = kHelpButtonTop;
        PlaceTwips(shpOutlineMessage, 2430, 45, 6225, kOutlineHeightHelp);
        PlaceTwips(txtHideScrollBar, 8370, 90, 240, kTextHeightHelp);
        setFixedSize(Px(kWindowWidth), Px(mWindowHeight));
    }

    // The long-text layout shows the text's own scroll bar and the outline; otherwise the cover box
    // hides the scroll bar. A text too long for its box takes the long-text layout too, so nothing of
    // it is out of reach.
    mScrollBarShown = request.scrollBar || !TextFits();
    txtHideScrollBar->setVisible(!mScrollBarShown);
    shpOutlineMessage->setVisible(mScrollBarShown);
    txtHideScrollBar->raise();

    // The buttons.
    const std::vector<ButtonPlace> places =
        ArrangeMessageBoxButtons(kWindowWidth, widths, request.firstRunLayout, request.equalButtons);
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = Button(i);
        if (i < static_cast<int>(places.size())) {
            // In the help layout only the first two buttons move down; a help box has no more.
            const int top = (request.helpTopic && i < 2) ? buttonTop : kButtonTop;
            PlaceTwips(b, places[static_cast<size_t>(i)].left, top, places[static_cast<size_t>(i)].width,
                       kButtonHeight);
            b->show();
        } else {
            b->hide();
        }
    }

    mTimeOut = request.seconds;
    if (mTimeOut != 0) {
        G().giMsgBxTimeOut = static_cast<qint16>(mTimeOut);
    }
    PlaceWindow();
    Button(mDefaultButton)->setFocus();
}

int MessageBox::MessageTextLineCount() const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(txtMsgBxMessage->tabStopDistance());
    const qreal width = TextWidth();
    const QFont font = txtMsgBxMessage->document()->defaultFont();
    int lines = 0;
    for (QTextBlock block = txtMsgBxMessage->document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    return lines;
}

qreal MessageBox::TextWidth() const {
    // The scroll bar always takes its room, covered or not.
    const int scrollBar = txtMsgBxMessage->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, txtMsgBxMessage);
    return txtMsgBxMessage->width() - scrollBar - 2 * txtMsgBxMessage->document()->documentMargin() - 1;
}

bool MessageBox::TextFits() const {
    const QFontMetricsF metrics(txtMsgBxMessage->document()->defaultFont());
    const qreal room = txtMsgBxMessage->height() - 2 * txtMsgBxMessage->document()->documentMargin();
    return MessageTextLineCount() * metrics.height() <= room;
}

void MessageBox::PlaceWindow() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize size(Px(kWindowWidth), Px(mWindowHeight));
    if (mRequest.helpTopic) {
        // Under the main window's title and menus, centred across the screen.
        int top = area.top() + (area.height() - size.height()) / 2;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("Calendar")) {
                top = w->geometry().top() + Px(kHelpTopBelowMainWindow);
            }
        }
        move(area.left() + (area.width() - size.width()) / 2, top);
    } else if (mRequest.centered) {
        move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
    }
}

void MessageBox::cmdMsgBxButton_Click(int index) {
    if (index < 0 || index >= mButtonCount) {
        return;
    }
    if (mLogInShown && index == 0) {
        mAnswer.username = txtUsername->text();
        mAnswer.password = txtPassword->text();
    }
    CloseBox(index);
}

void MessageBox::chkChangePassword_Click(bool checked) {
    mAnswer.changePassword = checked;
}

void MessageBox::timMessageBoxTimer_Timer() {
    if (mClosed) {
        return;
    }
    if (miPictureShown == 0) {
        // Focus moves only once the box is up: the input line, or the log-in field still to fill.
        if (mInputShown) {
            txtMsgBxInputBox->setFocus();
        }
        if (mLogInShown) {
            if (txtUsername->text().isEmpty()) {
                txtUsername->setFocus();
            } else {
                txtPassword->setFocus();
            }
        }
        int picture = mRequest.picture;
        if (picture < 0 || picture > 6) {
            picture = 0;
        }
        mPictures[static_cast<size_t>(picture)]->show();
        mShownPicture = PictureName(picture);
        miPictureShown = -1;
    }
    if (mTimeOut != 0) {
        const QDateTime now = Platform::TheClock().Now();
        if (now >= mdtShownAt.addSecs(mTimeOut)) {
            if (mRequest.autoClose != 0) {
                CloseBox(-1);
                return;
            }
            mdtShownAt = now;
            ++mBeepCount;
            QApplication::beep();
        }
    }
}

void MessageBox::CloseBox(int buttonIndex) {
    if (mClosed) {
        return;
    }
    mClosed = true;
    mAnswer.code = AnswerCodeForButton(mRequest, buttonIndex);
    Form_Unload();
    done(buttonIndex >= 0 ? QDialog::Accepted : QDialog::Rejected);
}

void MessageBox::Form_Unload() {
    mAnswer.inputText = mInputShown ? txtMsgBxInputBox->text() : QString();
    if (mHoursShown) {
        for (QLineEdit* box : {txtHours, txtMinutes}) {
            if (box->text().isEmpty()) {
                box->setText(QStringLiteral("0"));
            }
        }
        mAnswer.decimalHours = EnteredHours(txtHours->text(), txtMinutes->text());
    }
    for (QLabel* picture : mPictures) {
        picture->hide();
    }
    timMessageBoxTimer->stop();
    miPictureShown = 0;
    mTimeOut = 0;
    G().giMsgBxTimeOut = 0;
}

int MessageBox::ButtonIndexOf(const QObject* object) const {
    for (int i = 0; i < mButtonCount; ++i) {
        if (Button(i) == object) {
            return i;
        }
    }
    return -1;
}

bool MessageBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Keys reach the control that has the focus.
        const int focused = ButtonIndexOf(watched);
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter answers with the default button, wherever the focus is, except on a button the
            // user has moved to: that one is the answer he has in view, and answering with another
            // (a "Yes" behind a focused "No") would do what he has just turned away from.
            cmdMsgBxButton_Click(focused >= 0 ? focused : mDefaultButton);
            return true;
        }
        if (key == Qt::Key_Escape) {
            return true;
        }
        // The arrows go round the buttons; in the boxes they move the cursor as ever.
        const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
        const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
        if (focused >= 0 && (back || forward)) {
            const int next = (focused + (forward ? 1 : mButtonCount - 1)) % mButtonCount;
            Button(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The box is answered from the keyboard as often as with the mouse: the focused button shows its
// focus frame from the start, not only once Tab has been pressed, which is what Qt's styles wait for
// (and the showing itself clears).
void MessageBox::showEvent(QShowEvent* event) {
    setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::showEvent(event);
}

// Escape answers nothing: the box waits for a button.
void MessageBox::reject() {}

void MessageBox::closeEvent(QCloseEvent* event) {
    // The window manager's close answers as no button (2).
    CloseBox(-1);
    event->accept();
}

namespace {

// The box belongs to the window it speaks for, so it stays above it and out of the task bar: the
// modal window in front, else the active window, else the program's visible window (at start-up the
// start-up window, which the window system may never have activated).
QWidget* OwnerOfTheBox() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isWindow() && dynamic_cast<QDialog*>(w) == nullptr) {
            return w;
        }
    }
    return nullptr;
}

class MessageBoxPresenter : public MessagePresenter {
public:
    MessageAnswer Present(const MessageRequest& request) override {
        try {
            MessageBox box(OwnerOfTheBox());
            box.PrepareMessageBox(request);
            Modal::Exec(box);
            return box.Answer();
        } catch (const std::exception&) {
            // A box that cannot show answers as closed without a button; the caller goes on.
            return MessageAnswer{};
        }
    }
};

}  // namespace

std::unique_ptr<MessagePresenter> MakeMessageBoxPresenter() {
    return std::make_unique<MessageBoxPresenter>();
}
