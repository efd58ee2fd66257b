#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The page "Игра": the button that starts the game, the note and the link to more games.
class GamePage : public QWidget
{
    Q_OBJECT
public:
    explicit GamePage(const QString &site, QWidget *parent = nullptr);

    QPushButton *gameButton() const { return m_game; }
    QLabel *siteLink() const { return m_link; }

Q_SIGNALS:
    void gameRequested();
    void siteRequested();

private:
    QPushButton *m_game;
    QLabel *m_link;
};
