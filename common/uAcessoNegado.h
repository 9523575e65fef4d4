#pragma once
#include <QDialog>
#include <QPixmap>

// "Acesso Negado": shown when a command's permission is not granted.
class TfrmAcessoNegado : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAcessoNegado(QWidget *parent = nullptr);
    int quadros() const { return int(m_quadros.size()); }

private:
    QList<QPixmap> m_quadros; // the animation's frames
    int m_quadro = 0;
};
