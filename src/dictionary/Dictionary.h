#pragma once

#include "dictionary/DictionaryFiles.h"
#include "dictionary/DictionaryIndex.h"
#include "platform/ProgramFolder.h"

#include <QObject>
#include <QPointer>
#include <QTextDocument>
#include <functional>
#include <future>
#include <optional>

class ShortDictionary;

// The English-Russian dictionary: loads the Dic folder, looks words up and shows their cards.
//
// Loading runs off the user-interface thread (start it once the user acts, or when the translation
// panel is shown); whatever needs the data before it is ready (a look-up, the short dictionary's
// lists) waits for it. A missing file disables the dictionary for the rest
// of the run and writes the missing-files report into the first translation window.
class Dictionary : public QObject
{
    Q_OBJECT
public:
    enum class Similarity { Off, Shorter, Longer };

    Dictionary(ProgramFolder folder, ShortDictionary *shortDictionary, QObject *parent = nullptr);
    ~Dictionary() override;

    void startLoading();
    // Loads now if loading was not started; waits for a running load. Safe to call again.
    void waitUntilLoaded();
    bool isLoaded() const { return m_loaded; }

    bool isDisabled() const { return m_disabled; }
    QStringList missingFiles() const { return m_missing; }
    QByteArray abbreviations() const { return m_abbreviations; }
    QByteArray symbols() const { return m_symbols; }
    const DictionaryIndex &index() const { return m_index; }
    QString dslPath() const { return m_folder + dicfiles::kDsl; }

    // The window cards are shown in, and whether the panel that holds it is shown (and tall enough).
    void setTarget(QTextDocument *document) { m_target = document; }
    QTextDocument *target() const { return m_target; }
    void setPanelVisible(bool visible) { m_panelVisible = visible; }
    bool panelVisible() const { return m_panelVisible; }
    // Picks the window a card for key goes into (setting the target); returns false when the request
    // ends there because a window shows the word already.
    void setTargetChooser(std::function<bool(const QString &key)> chooser) { m_chooser = std::move(chooser); }
    void setSimilarity(Similarity similarity) { m_similarity = similarity; }
    Similarity similarity() const { return m_similarity; }
    void setWithExamples(bool on) { m_withExamples = on; }
    bool withExamples() const { return m_withExamples; }

    // Looks text up and shows its card (or the user-edited card) in the target window. Returns
    // whether something was shown. addToList is false when the request comes from the translated
    // words list itself.
    bool showTranslation(const QString &text, bool addToList = true);

    QString lastRequestedText() const { return m_lastRequested; }
    QString pendingText() const { return m_pending; }
    QString takePendingText() { return std::exchange(m_pending, QString()); }
    QString lastShownWord() const { return m_lastShown; }
    void setLastShownWord(const QString &word) { m_lastShown = word; }
    // The last card shown was a user-edited one.
    bool lastShownWasUserCard() const { return m_lastWasUserCard; }

    // A base form of target found in the short dictionary's word list (walked -> walk).
    std::optional<QString> shorterForm(const QString &target) const;
    // Dic/RTF/XY/word~.rtf with examples, .rtf without.
    QString userCardPath(const QString &word, bool withExamples) const;

    static QStringList missingFilesReport();
    static void writeMissingFilesReport(QTextDocument *document);

Q_SIGNALS:
    void loaded();
    void missingFilesReported();
    // A card is in the target window; caption is the window's new caption.
    void translationShown(const QString &caption, bool withExamples, bool addToList);
    // Nothing was found: the windows stay as they were.
    void translationNotFound(const QString &target);

private:
    void apply(dicfiles::Loaded data);
    bool show(const QString &text, bool addToList, int depth);
    void finish(const QString &shownWord, const QString &caption, bool addToList);

    ProgramFolder m_programFolder;
    QString m_folder;
    QPointer<ShortDictionary> m_short;
    std::future<dicfiles::Loaded> m_loading;
    bool m_loaded = false;
    bool m_disabled = false;
    QStringList m_missing;
    QByteArray m_abbreviations;
    QByteArray m_symbols;
    DictionaryIndex m_index;

    QPointer<QTextDocument> m_target;
    bool m_panelVisible = true;
    Similarity m_similarity = Similarity::Off;
    bool m_withExamples = true;

    QString m_lastRequested;
    QString m_pending;
    QString m_lastShown;
    bool m_lastWasUserCard = false;
    std::function<bool(const QString &)> m_chooser;
};
