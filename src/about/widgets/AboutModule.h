#pragma once

#include "frame/widgets/Module.h"

#include <QPointer>

class AppContext;
class QDialog;

// "Лицензионное соглашение..." (TForm8) and "О программе..." (TFormAbout) of the help menu. Both
// windows are made when first opened.
class AboutModule : public Module
{
public:
    void build(AppContext &context) override;

    QDialog *aboutWindow();
    QDialog *licenceWindow();

private:
    static void bringUp(QDialog *window);

    AppContext *m_context = nullptr;
    QPointer<QDialog> m_about;
    QPointer<QDialog> m_licence;
};
