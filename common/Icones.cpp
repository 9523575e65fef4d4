/*
 * Renders the bundled SVG icons to pixmaps and icons, registering the resource file on the first
 * call of either function.
 */
#include "common/Icones.h"
#include <QPainter>
#include <QSvgRenderer>

// A static library's resources are registered by hand (outside any namespace).
static void registraIcones()
{
    // Guard so that Q_INIT_RESOURCE runs only once, however many pictures are asked for.
    static bool feito = false;
    if (!feito) {
        Q_INIT_RESOURCE(icones);
        feito = true;
    }
}

QIcon Icone(const QString &nome)
{
    registraIcones();
    QIcon icone;
    // Several sizes, so each view can pick a sharp one.
    for (int lado : {16, 22, 32, 48, 64})
        icone.addPixmap(Figura(nome, lado));
    return icone;
}

QPixmap Figura(const QString &nome, int lado)
{
    registraIcones();
    QSvgRenderer svg(QStringLiteral(":/icones/%1.svg").arg(nome));
    QPixmap figura(lado, lado);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    svg.render(&p, QRectF(0, 0, lado, lado));
    return figura;
}
