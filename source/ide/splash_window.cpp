/*
 * Builds a frameless splash window with a large bold title above a loading note; the constructor
 * does all the work, and showing and closing are left to the caller.
 */
#include "ide/splash_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ide/app_context.h"

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint)
{
    setObjectName("frmDat");
    auto* title = new QLabel(sTitle, this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    auto* note = new QLabel(QStringLiteral("8086 assembler - loading..."), this);
    note->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->addWidget(title);
    layout->addWidget(note);
    setStyleSheet("SplashWindow { background: white; border: 1px solid #3050a0; }");
    // A QWidget subclass does not paint the style sheet's background and border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
}
