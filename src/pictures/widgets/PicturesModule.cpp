/*
 * Ties a keyboard picture, held in a lower panel shared with other content, to its menu commands,
 * the catalogue and the saved settings. Building creates the catalogue, state, view and actions
 * first, because the handlers registered afterwards use them without checks. Commands, panel
 * resizes and page changes then meet in a few helpers that set the icon and enable the commands.
 * Whether the picture is on screen is read from the panel, while the state object keeps the user's
 * wish and the last usable height, so a collapsed panel can be restored. The dialog reports back
 * through signals and is created only on first use.
 */
#include "pictures/widgets/PicturesModule.h"

#include "frame/AppContext.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/GlobalKeyRegistry.h"
#include "frame/widgets/Shell.h"
#include "pictures/KeyboardPictureState.h"
#include "pictures/PictureCatalogue.h"
#include "pictures/PicturesIds.h"
#include "pictures/PictureRules.h"
#include "pictures/widgets/KeyboardPictureView.h"
#include "pictures/widgets/PicturesDialog.h"
#include "settings/SettingsTable.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {

const QString Klav = QStringLiteral("KLAV");
constexpr int Minimum = LowerPanelHost::MinimumHeight;

// A small keyboard; crossed out for "hidden".
QIcon keyboardIcon(bool shown)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(40, 40, 40));
    painter.setBrush(shown ? QColor(250, 250, 250) : QColor(190, 190, 190));
    painter.drawRect(0, 4, 15, 9);
    // Two rows of four keys: x takes 2, 5, 8 and 11, at y 6 and then y 9. The line below them at y
    // 11 is the space bar.
    for (int row = 0; row < 2; ++row)
        for (int x = 2; x < 14; x += 3)
            painter.drawPoint(x, 6 + row * 3);
    painter.drawLine(4, 11, 11, 11);
    // Drawn last so that the red stroke lies over the keys.
    if (!shown) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(1, 15, 15, 1);
    }
    return QIcon(pixmap);
}

} // namespace

void PicturesModule::build(AppContext &context)
{
    // Kept because nearly every later method reaches the panel, pages or services through it, so
    // the context must outlive this module's use.
    m_context = &context;
    m_catalogue = new PictureCatalogue(this);
    context.publish(m_catalogue);
    m_state = new KeyboardPictureState(this);
    context.publish(m_state);

    LowerPanelHost *panel = context.lowerPanel;
    m_view = new KeyboardPictureView(panel->lowerPanel());
    m_view->setObjectName(QStringLiteral("PanelKeyboard"));
    m_view->hide();

    m_shownIcon = keyboardIcon(true);
    m_hiddenIcon = keyboardIcon(false);

    ActionRegistry *actions = context.actions;
    QMenu *view = actions->menu(MenuId::View);
    view->addSeparator();
    // Each row holds the address of an action member, so the loop below both creates the action
    // and stores it. Code that uses these members has to come after that loop.
    const struct
    {
        QAction **action;
        const char *name;
        const char *caption;
        const char *hint;
        const char *key;
    } commands[] = {
        { &m_showHide, pictures::ids::ShowHideKeyboard.data(), "Клавиатура", "Показать или скрыть клавиатуру", "F9" },
        { &m_choose, "ActionRSL", "Выбрать рисунок...", "Выбрать рисунок из списка", "F10" },
        { &m_previous, "ActionRKP", "Предыдущий рисунок", "Предыдущий рисунок клавиатуры", "F11" },
        { &m_next, "ActionRKS", "Следующий рисунок", "Следующий рисунок клавиатуры", "F12" },
    };
    for (const auto &c : commands) {
        // The name and key are plain ASCII and go through Latin-1, while the Russian caption and
        // hint need UTF-8 decoding to stay readable.
        QAction *a
            = actions->add(view, QLatin1String(c.name), QString::fromUtf8(c.caption), QLatin1String(c.key));
        a->setToolTip(QString::fromUtf8(c.hint));
        a->setStatusTip(QString::fromUtf8(c.hint));
        actions->addToToolBar(a);
        *c.action = a;
    }
    // On a tool bar the dialog's command reads without the dots.
    m_choose->setIconText(QStringLiteral("Выбрать рисунок"));
    QObject::connect(m_showHide, &QAction::triggered, this, &PicturesModule::toggleKeyboard);
    QObject::connect(m_choose, &QAction::triggered, this, &PicturesModule::openDialog);
    QObject::connect(m_previous, &QAction::triggered, this, &PicturesModule::showPrevious);
    QObject::connect(m_next, &QAction::triggered, this, &PicturesModule::showNext);
    // The initial state is hidden with the commands off. The second call also queries the
    // catalogue for neighbours, so it needs both the catalogue and the actions to exist.
    setShownIcon(false);
    setPictureActive(false);

    m_popup = new QMenu(m_view);
    m_popup->setObjectName(QStringLiteral("PopupMenuImgKl"));
    for (int percent : { 25, 50, 75, 100, 125, 150, 200 }) {
        QAction *size = m_popup->addAction(QStringLiteral("%1%").arg(percent));
        QObject::connect(size, &QAction::triggered, this, [this, percent] { sizeToPicture(percent); });
    }
    m_popup->addSeparator();
    // These are the same action objects as in the View menu and on the tool bar, so enabling one
    // or changing its icon shows in all three places.
    m_popup->addActions({ m_showHide, m_choose, m_previous, m_next });
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_view, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { m_popup->popup(m_view->mapToGlobal(at)); });

    QObject::connect(
        m_state, &KeyboardPictureState::yieldRequested, this, &PicturesModule::yieldToTranslationPanel);
    panel->onLowerPanelResized([this](int height, bool byUser) { lowerPanelResized(height, byUser); });
    context.pages->onPageShown([this](Page page) {
        if (page == Page::Execution)
            pageShown();
    });
}

void PicturesModule::connect(AppContext &context)
{
    // F12 is "Следующий рисунок" while the picture is on screen or its commands are on; else it
    // belongs to the global keys.
    context.get<GlobalKeyRegistry>().leaveKeyWhile(
        Qt::Key_F12, [this] { return !pictureHidden() || m_choose->isEnabled(); });
}

// Both conditions matter: a tall panel that holds another widget still counts as hiding the
// picture, so the toggle then swaps the picture in instead of collapsing the panel.
bool PicturesModule::pictureHidden() const
{
    const LowerPanelHost *panel = m_context->lowerPanel;
    return panel->lowerPanelHeight() < Minimum || panel->lowerPanelContent() != m_view;
}

void PicturesModule::toggleKeyboard()
{
    LowerPanelHost *panel = m_context->lowerPanel;
    if (pictureHidden()) {
        // The other content and its height are read before the panel is switched over. The
        // displaced height is nonzero only if that content was really visible, and it is passed on
        // in the signal at the end.
        QWidget *other = panel->lowerPanelContent();
        const int displaced = other && other != m_view && panel->lowerPanelHeight() >= Minimum
            ? panel->lowerPanelHeight()
            : 0;
        panel->setLowerPanelContent(m_view);
        const int height
            = m_state->savedHeight() < Minimum ? KeyboardPictureState::StartHeight : m_state->savedHeight();
        panel->setLowerPanelHeight(height);
        // Before the window is first shown the splitter has no sizes yet: keep what was asked for.
        const int result = panel->lowerPanelHeight();
        // The height actually reached is stored when it is usable. Otherwise the requested one is
        // kept, limited by the cap: asking for 300 with a cap of 250 and getting 0 stores 250.
        m_state->setSavedHeight(result >= Minimum ? result : qMin(height, panel->lowerPanelCap()));
        setShownIcon(true);
        setPictureActive(true);
        m_state->setKeyboardShown(true);
        // Emitted last, so that receivers find the panel, the actions and the state already
        // updated.
        Q_EMIT m_state->keyboardCommandRan(displaced);
        return;
    }
    // The height must be saved before the collapse, or the next showing would have lost the user's
    // size.
    m_state->setSavedHeight(panel->lowerPanelHeight());
    panel->setLowerPanelHeight(0);
    setShownIcon(false);
    setPictureActive(false);
    m_state->setKeyboardShown(false);
    Q_EMIT m_state->keyboardCommandRan(0);
}

void PicturesModule::showPrevious()
{
    if (m_catalogue->previous())
        showSelectedEntry();
    updateStepActions();
}

void PicturesModule::showNext()
{
    if (m_catalogue->next())
        showSelectedEntry();
    updateStepActions();
}

void PicturesModule::openDialog()
{
    // The dialog is made and connected once. Connecting on every opening would run each handler
    // several times per signal.
    if (!m_dialog) {
        m_dialog = new PicturesDialog(
            *m_catalogue, *m_context->services.prompts, m_context->services.folder, m_context->window);
        QObject::connect(m_dialog, &PicturesDialog::entryChosen, this, &PicturesModule::chooseEntry);
        QObject::connect(m_dialog, &PicturesDialog::selectionMoved, this, &PicturesModule::showSelectedEntry);
        QObject::connect(m_dialog, &PicturesDialog::selectedPictureReplaced, this,
            [this] { m_view->showPicture(m_catalogue->selectedEntry().file); });
    }
    // This returns at once without waiting for the dialog to close, so choices arrive through the
    // connections above.
    m_dialog->open();
}

void PicturesModule::sizeToPicture(int percent)
{
    // Without a positive natural height there is nothing to scale, and the panel stays as it is.
    const int natural = m_view->naturalHeight();
    if (natural <= 0)
        return;
    LowerPanelHost *panel = m_context->lowerPanel;
    panel->setLowerPanelHeight(sizeCommandHeight(natural, percent));
    // The size chosen is the picture's height from now on, as a drag's is.
    if (panel->lowerPanelHeight() >= Minimum)
        m_state->setSavedHeight(panel->lowerPanelHeight());
}

// A picture stepped to or moved into place: its colour only when its file is there.
void PicturesModule::showSelectedEntry()
{
    const PictureEntry entry = m_catalogue->selectedEntry();
    // If the picture cannot be shown, the panel keeps its earlier colour, yet the step commands
    // are still refreshed because the selection may have moved.
    if (m_view->showPicture(entry.file))
        m_view->setPanelColour(panelColour(entry.colourCode));
    updateStepActions();
}

// "ВЫБРАТЬ": a missing file keeps the selection but still gives the panel the row's colour.
void PicturesModule::chooseEntry(int number)
{
    const PictureEntry entry = m_catalogue->entry(number);
    if (m_view->showPicture(entry.file))
        m_catalogue->setSelected(number);
    m_view->setPanelColour(panelColour(entry.colourCode));
    updateStepActions();
}

void PicturesModule::setPictureActive(bool active)
{
    m_pictureActive = active;
    updateStepActions();
}

void PicturesModule::updateStepActions()
{
    // Choosing needs only an active picture, while stepping also needs a neighbour. On the first
    // of three entries, for example, previous is off and next is on.
    m_choose->setEnabled(m_pictureActive);
    m_previous->setEnabled(m_pictureActive && m_catalogue->hasPrevious());
    m_next->setEnabled(m_pictureActive && m_catalogue->hasNext());
}

void PicturesModule::setShownIcon(bool shown)
{
    m_showHide->setIcon(shown ? m_shownIcon : m_hiddenIcon);
    // The same fact is kept as text because icons have no equality comparison to tell which one is
    // set.
    m_showHide->setProperty("keyboardIcon", shown ? QStringLiteral("shown") : QStringLiteral("hidden"));
}

void PicturesModule::yieldToTranslationPanel()
{
    // The height is saved only while the picture still occupies the panel at a usable size, so
    // another widget's height is not recorded as ours. The panel itself is not resized here.
    const LowerPanelHost *panel = m_context->lowerPanel;
    if (panel->lowerPanelContent() == m_view && panel->lowerPanelHeight() >= Minimum)
        m_state->setSavedHeight(panel->lowerPanelHeight());
    setPictureActive(false);
    setShownIcon(false);
    m_state->setKeyboardShown(false);
}

// The wish to show the keyboard is deliberately left unchanged here: after a collapse, pageShown
// can still bring the picture back. Only a user's drag updates the saved height, and a drag to
// exactly the minimum counts as hiding, whereas a program's resize to it does not.
void PicturesModule::lowerPanelResized(int height, bool byUser)
{
    const bool ours = m_context->lowerPanel->lowerPanelContent() == m_view;
    // Dragging down to the splitter's minimum counts as hiding; any resize below it does too.
    const bool low = byUser ? height <= Minimum : height < Minimum;
    if (low) {
        setShownIcon(false);
        setPictureActive(false);
    } else if (ours) {
        setShownIcon(true);
        setPictureActive(true);
        if (byUser)
            m_state->setSavedHeight(height);
    }
}

void PicturesModule::pageShown()
{
    // A height below the minimum means pictureHidden is true, so the toggle can only take its
    // showing branch here.
    if (m_state->keyboardShown() && m_context->lowerPanel->lowerPanelHeight() < Minimum)
        toggleKeyboard();
}

// SHOW and PANELHEIGHT as loaded: a picture meant to be shown takes the panel at its height, which
// collapses again at once on any page but "Выполнение".
void PicturesModule::applyShowSetting()
{
    // The content is set before the height, so a resize reported meanwhile is recognised as the
    // picture's own.
    LowerPanelHost *panel = m_context->lowerPanel;
    panel->setLowerPanelContent(m_view);
    panel->setLowerPanelHeight(m_state->savedHeight());
    const bool onExecution = m_context->pages->currentPage() == Page::Execution;
    if (!onExecution)
        panel->setLowerPanelHeight(0);
    // Set here rather than from the panel's report: before the window is first shown the splitter
    // has no sizes to report.
    const bool shown = onExecution && m_state->savedHeight() >= Minimum;
    setShownIcon(shown);
    setPictureActive(shown);
}

// A picture the page's opening showed before SHOW was read goes again.
void PicturesModule::withdrawPicture()
{
    // The panel is collapsed only if the picture holds it; other content keeps its height. The
    // saved height is untouched.
    if (m_context->lowerPanel->lowerPanelContent() == m_view)
        m_context->lowerPanel->setLowerPanelHeight(0);
    setShownIcon(false);
    setPictureActive(false);
}

bool PicturesModule::showToSave() const
{
    // Away from the execution page the panel does not tell what the user wants, so the remembered
    // wish is saved. On that page the panel itself decides.
    const LowerPanelHost *panel = m_context->lowerPanel;
    if (m_context->pages->currentPage() != Page::Execution)
        return m_state->keyboardShown();
    return panel->lowerPanelHeight() > 0 && panel->lowerPanelContent() == m_view;
}

void PicturesModule::declareSettings(SettingsTable &table)
{
    table.add(SettingsBlock(QStringLiteral("pictures.shown")).after({ QStringLiteral("charts.general") })
                  .onLoad([this](const SettingsReader &r, const SettingsFiles &) {
                      m_state->setKeyboardShown(r.flag(Klav, u"SHOW", true));
                      // Noted separately because a missing height and a stored one are treated
                      // differently: with SHOW on but no height stored, neither branch below runs
                      // and the panel is left alone.
                      const bool stored = r.has(Klav, u"PANELHEIGHT");
                      // A result of -1 becomes 0, which toggleKeyboard later replaces with the
                      // start height. It must be set before applyShowSetting, which reads it.
                      m_state->setSavedHeight(qMax(0, r.integer(Klav, u"PANELHEIGHT", -1, -1, 10000)));
                      if (m_state->keyboardShown() && stored)
                          applyShowSetting();
                      else if (!m_state->keyboardShown())
                          withdrawPicture();
                  })
                  .onSave([this](SettingsFiles &f, QString *) {
                      writeFlag(*f.student, Klav, u"SHOW", showToSave());
                      f.student->setValue(Klav, u"PANELHEIGHT", m_state->savedHeight());
                      return true;
                  }));

    // Shared by loading and first run, and captured by copy because this local is gone when they
    // run. Unlike showSelectedEntry, it applies the colour even when the picture cannot be shown.
    // An already created dialog has its cursor moved to the selected row.
    auto showLoaded = [this] {
        const PictureEntry entry = m_catalogue->selectedEntry();
        m_view->showPicture(entry.file);
        m_view->setPanelColour(panelColour(entry.colourCode));
        updateStepActions();
        if (m_dialog)
            m_dialog->setCursorRow(m_catalogue->selected());
    };
    table.add(SettingsBlock(QStringLiteral("pictures.list")).after({ QStringLiteral("charts.wordSpeed") })
                  .onLoad([this, showLoaded](const SettingsReader &r, const SettingsFiles &f) {
                      // The catalogue is filled first, since showLoaded takes the selected entry
                      // from it.
                      m_catalogue->read(r, f.folder);
                      showLoaded();
                  })
                  .onSave([this](SettingsFiles &f, QString *) {
                      m_catalogue->write(*f.student, f.folder);
                      return true;
                  })
                  .onFirstRun([this, showLoaded](const SettingsFiles &f) {
                      m_catalogue->setDefault(f.folder);
                      showLoaded();
                  }));
}
