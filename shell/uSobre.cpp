/*
 * Builds two small fixed dialogs: an about window that stacks a picture, the product name, the
 * version lines and a close button, and a calendar window opened on today's date. Neither keeps
 * any state after it is built, and each closes by accepting.
 */
#include "shell/uSobre.h"
#include "common/Icones.h"
#include "platform/system/Clock.h"
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFrmSobre::TFrmSobre(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    auto *picture = new QLabel(this);
    // The picture comes from the shared icon helper at 96 pixels and sits centred above the texts.
    picture->setPixmap(Figura(QStringLiteral("computador"), 96));
    picture->setAlignment(Qt::AlignCenter);
    auto *product = new QLabel(QStringLiteral("QOX SISTEMAS - LOJA"), this);
    product->setObjectName(QStringLiteral("lblProduto"));
    product->setAlignment(Qt::AlignCenter);
    product->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    auto *version = new QLabel(QStringLiteral("VERSÃO 27-01-2024 / 19:30\nSistema para Ótica e Fotografia"), this);
    version->setObjectName(QStringLiteral("lblVersao"));
    version->setAlignment(Qt::AlignCenter);
    auto *close = new QPushButton(QStringLiteral("&Fechar"), this);
    close->setObjectName(QStringLiteral("btnFechar"));
    // Because this is the default button, Enter closes the about window.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    // Only the width is fixed; the height follows the layout.
    setFixedWidth(360);
}

TFrmCalendario::TFrmCalendario(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmCalendario"));
    setWindowTitle(QStringLiteral("Calendário"));
    auto *calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("calCalendario"));
    calendar->setGridVisible(true);
    // Brazilian Portuguese supplies the month and weekday names and the first day of the week.
    calendar->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Today's date comes from sys::today() rather than straight from the system date.
    calendar->setSelectedDate(sys::today());
    auto *close = new QPushButton(QStringLiteral("&Fechar"), this);
    close->setObjectName(QStringLiteral("btnFechar"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(calendar);
    layout->addWidget(close, 0, Qt::AlignRight);
}
