/*
 * Keeps a row of check boxes, labels and one drop-down in step with the actions and values of a
 * TextOptions object, which holds the real state. A click changes an action or the repetition
 * target. The change then comes back as a signal that sets the control and recolours the row, so a
 * change made elsewhere through the same actions shows here too. Punctuation is the exception:
 * clicking its box may first ask the user, and the answer can undo the click.
 */
#include "session/widgets/TextOptionsBar.h"

#include "exercises/TextOptions.h"
#include "exercises/TextPreparation.h"
#include "platform/Prompts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Indexed by the drop-down's row, so the order must match the items added in the constructor: row
// 0 is the blank item and means 0, row 2 means 5. The table is also searched the other way, from
// target to row.
const int kRepeatCounts[] = { 0, 3, 5, 7 };

// The drop-down's closing is an event of its own: it restarts the repetition count.
class RepeatComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> popupClosed;
    void hidePopup() override
    {
        // Qt also calls this while the box is being destroyed, with no popup open.
        const bool wasOpen = view() && view()->window()->isVisible();
        // This call hides the popup's window, so wasOpen has to be read before it.
        QComboBox::hidePopup();
        if (wasOpen && popupClosed)
            popupClosed();
    }
};

// Sets three text roles because labels, check boxes and combo boxes draw their text with different
// ones. A colour pair without a valid background changes only the text.
void paint(QWidget *widget, const OptionColours &colours)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colours.text);
    p.setColor(QPalette::Text, colours.text);
    p.setColor(QPalette::ButtonText, colours.text);
    if (colours.background.isValid()) {
        p.setColor(QPalette::Window, colours.background);
        p.setColor(QPalette::Base, colours.background);
        p.setColor(QPalette::Button, colours.background);
        // A plain child label does not fill its own area, so the Window colour would not show
        // without this.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(p);
}

} // namespace

// Both references are kept for the bar's whole life, so the options and the prompts must outlive
// it. The controls are created first, because the bindings and the first colouring below use them
// all.
TextOptionsBar::TextOptionsBar(TextOptions &options, Prompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_prompts(prompts)
{
    const QString wordOrderHint = QStringLiteral("Учитывать порядок слов [Ctrl+W]");
    const QString caseHint = QStringLiteral("Учитывать регистр [Shift+Alt+R]");
    const QString shuffleHint = QStringLiteral("Автоперемешивание слов для каждой строки [Shift+Ctrl+M]");

    m_wordOrderBox = new QCheckBox(this);
    m_wordOrderBox->setObjectName(QStringLiteral("CheckBox2"));
    m_wordOrderBox->setToolTip(wordOrderHint);
    m_wordOrderLabel = makeLabel(QStringLiteral("LabelCBx2"), QStringLiteral("уч. слов"), wordOrderHint);
    // The box has no text of its own, since the caption sits in a separate label, so assistive
    // tools get the name from here.
    m_wordOrderBox->setAccessibleName(QStringLiteral("Учитывать порядок слов"));

    m_caseBox = new QCheckBox(this);
    m_caseBox->setObjectName(QStringLiteral("CheckBox5"));
    m_caseBox->setToolTip(caseHint);
    m_caseLabel = makeLabel(QStringLiteral("LabelCBx5"), QStringLiteral("уч. регистр"), caseHint);
    m_caseBox->setAccessibleName(QStringLiteral("Учитывать регистр"));

    m_punctuationBox = new QCheckBox(this);
    m_punctuationBox->setObjectName(QStringLiteral("CheckBoxUchZ"));
    m_punctuationBox->setToolTip(TextOptions::punctuationHint());
    m_punctuationLabel = makeLabel(
        QStringLiteral("LabelUchZ"), TextOptions::punctuationCaption(), TextOptions::punctuationHint());
    m_punctuationBox->setAccessibleName(QStringLiteral("Учитывать ввод символов пунктуации"));

    m_autoShuffleBox = new QCheckBox(this);
    m_autoShuffleBox->setObjectName(QStringLiteral("CheckBox00"));
    m_autoShuffleBox->setToolTip(shuffleHint);
    m_autoShuffleLabel = makeLabel(QStringLiteral("LabelCBx0"), QStringLiteral("а.пермш"), shuffleHint);
    m_autoShuffleBox->setAccessibleName(QStringLiteral("Автоперемешивание слов для каждой строки"));

    m_repeatLabel = new QLabel(QStringLiteral("Повтор сл.:"), this);
    m_repeatLabel->setObjectName(QStringLiteral("LabelRW"));
    m_repeatLabel->setToolTip(TextOptions::repetitionMenuTitle());
    auto *repeatBox = new RepeatComboBox(this);
    repeatBox->popupClosed = [this] { Q_EMIT repetitionPopupClosed(); };
    m_repeatBox = repeatBox;
    m_repeatBox->setObjectName(QStringLiteral("ComboBoxRW"));
    m_repeatBox->setToolTip(TextOptions::repetitionMenuTitle());
    // The rows must stay in the order of kRepeatCounts.
    m_repeatBox->addItems({ QString(), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("7") });
    m_repeatBox->setAccessibleName(QStringLiteral("Повтор слов"));
    m_repeatLabel->setBuddy(m_repeatBox);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const QList<QWidget *> row { m_wordOrderBox, m_wordOrderLabel, m_caseBox, m_caseLabel, m_punctuationBox,
        m_punctuationLabel, m_autoShuffleBox, m_autoShuffleLabel, m_repeatLabel, m_repeatBox };
    for (QWidget *w : row)
        layout->addWidget(w);
    // Takes up the spare width, so the controls stay packed at the left.
    layout->addStretch();

    m_wordOrderLabel->setBuddy(m_wordOrderBox);
    m_caseLabel->setBuddy(m_caseBox);
    m_punctuationLabel->setBuddy(m_punctuationBox);
    m_autoShuffleLabel->setBuddy(m_autoShuffleBox);
    // These calls carry state from action to box only. The way back is connected separately below,
    // because punctuation and auto-shuffle need more than a plain setChecked.
    bindCheckBox(m_wordOrderBox, m_options.wordOrderAction());
    bindCheckBox(m_caseBox, m_options.caseAction());
    bindCheckBox(m_punctuationBox, m_options.punctuationAction());
    bindCheckBox(m_autoShuffleBox, m_options.autoShuffleAction());

    // The clicked signal comes from the user and not from setChecked, so a box updated by its
    // action does not send the change back.
    connect(m_wordOrderBox, &QCheckBox::clicked, m_options.wordOrderAction(), &QAction::setChecked);
    connect(m_caseBox, &QCheckBox::clicked, m_options.caseAction(), &QAction::setChecked);
    connect(m_punctuationBox, &QCheckBox::clicked, this, &TextOptionsBar::punctuationBoxClicked);
    // The auto-shuffle box acts as its menu item does, announcement included.
    connect(m_autoShuffleBox, &QCheckBox::clicked, this, [this](bool checked) {
        // The box already has its new state here, while trigger() flips the action. Triggering
        // when the two already agree would switch the option the wrong way.
        if (m_options.autoShuffle() != checked)
            m_options.autoShuffleAction()->trigger();
    });

    // The activated signal is sent for a user's choice only, so the setCurrentIndex below does not
    // come back here. Choosing row 3 sets the target to 7.
    connect(m_repeatBox, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < 4)
            m_options.setRepeatTarget(kRepeatCounts[index]);
    });
    connect(&m_options, &TextOptions::repetitionChanged, this, [this](int target) {
        for (int i = 0; i < 4; ++i) {
            // A target that is not in the table leaves the selected row as it was.
            if (kRepeatCounts[i] == target)
                m_repeatBox->setCurrentIndex(i);
        }
        refreshColours();
    });
    m_repeatBox->setCurrentIndex(0);

    connect(&m_options, &TextOptions::wordOrderChanged, this, &TextOptionsBar::refreshColours);
    connect(&m_options, &TextOptions::caseChanged, this, &TextOptionsBar::refreshColours);
    connect(&m_options, &TextOptions::punctuationChanged, this, &TextOptionsBar::refreshColours);
    connect(&m_options, &TextOptions::autoShuffleChanged, this, &TextOptionsBar::refreshColours);
    // The connections above report later changes only, so the starting colours are set here.
    refreshColours();
}

QLabel *TextOptionsBar::makeLabel(const QString &objectName, const QString &caption, const QString &hint)
{
    auto *label = new QLabel(caption, this);
    label->setObjectName(objectName);
    label->setToolTip(hint);
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so presses on the caption are caught in eventFilter.
    label->installEventFilter(this);
    return label;
}

void TextOptionsBar::bindCheckBox(QCheckBox *box, QAction *action)
{
    // A click never takes the focus away from the input window; Tab reaches the box.
    box->setFocusPolicy(Qt::TabFocus);
    // The toggled signal reports changes only, so the present state is copied once by hand.
    box->setChecked(action->isChecked());
    connect(action, &QAction::toggled, box, &QCheckBox::setChecked);
}

// Switches the option first and asks afterwards. If an unchecked box is clicked and the user
// declines, the action goes on and then off again, and its toggled signal clears the box as well.
void TextOptionsBar::punctuationBoxClicked(bool checked)
{
    QAction *action = m_options.punctuationAction();
    action->setChecked(checked);
    // With no callback set, the hint counts as empty and the switch stands without a question.
    if (!m_hintHasText || !m_hintHasText())
        return;
    if (m_prompts.question(QStringLiteral("Внимание!"),
            QStringLiteral("Эта операция требует перезагрузки списка слов\n"
                           "Выделится ПЕРВОЕ слово. Выполнить?")))
        Q_EMIT punctuationReloadRequested();
    else
        action->setChecked(!checked);
}

// Handles left presses on the four option captions and consumes them; other events go on to the
// base class. The punctuation caption switches its action directly, without the question its box
// asks.
bool TextOptionsBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_autoShuffleLabel) {
            // Uses trigger() and not setChecked(), because only trigger() also emits the action's
            // triggered signal.
            m_options.autoShuffleAction()->trigger();
            return true;
        }
        QAction *action = nullptr;
        if (watched == m_wordOrderLabel)
            action = m_options.wordOrderAction();
        else if (watched == m_caseLabel)
            action = m_options.caseAction();
        else if (watched == m_punctuationLabel)
            action = m_options.punctuationAction();
        if (action) {
            action->setChecked(!action->isChecked());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TextOptionsBar::setDarkScheme(bool dark)
{
    m_dark = dark;
    refreshColours();
}

// Recolours the whole row on any change, because the word order state goes into the colours of
// every option and not just its own.
void TextOptionsBar::refreshColours()
{
    const bool wordOrder = m_options.wordOrder();
    const OptionColours wordOrderColours
        = optionColours(TextOptionColour::WordOrder, wordOrder, wordOrder, m_dark);
    paint(m_wordOrderBox, wordOrderColours);
    paint(m_wordOrderLabel, wordOrderColours);
    const OptionColours caseColours
        = optionColours(TextOptionColour::Case, m_options.caseCounted(), wordOrder, m_dark);
    paint(m_caseBox, caseColours);
    paint(m_caseLabel, caseColours);
    const OptionColours punctuationColours
        = optionColours(TextOptionColour::Punctuation, m_options.punctuationCounted(), wordOrder, m_dark);
    paint(m_punctuationBox, punctuationColours);
    paint(m_punctuationLabel, punctuationColours);
    const OptionColours shuffleColours
        = optionColours(TextOptionColour::AutoShuffle, m_options.autoShuffle(), wordOrder, m_dark);
    paint(m_autoShuffleBox, shuffleColours);
    paint(m_autoShuffleLabel, shuffleColours);
    // Repetition has no on/off action, so a target above 0 counts as on: 3, 5 and 7 are on, 0 is
    // off.
    const OptionColours repeatColours
        = optionColours(TextOptionColour::Repetition, m_options.repeatTarget() > 0, wordOrder, m_dark);
    paint(m_repeatBox, repeatColours);
    paint(m_repeatLabel, repeatColours);
}
