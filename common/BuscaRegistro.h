#pragma once
#include <QLineEdit>

class QStandardItemModel;

// A box over a large register: each keystroke lists, below it, the rows of
// "SELECT code, description ... WHERE description LIKE :texto ORDER BY
// description LIMIT n" that start with the text. The chosen row is the one
// picked from the list, else the first that starts with the text.
class BuscaRegistro : public QLineEdit
{
    Q_OBJECT
public:
    BuscaRegistro(const QString &rotulo, const QString &sql, QWidget *parent = nullptr);

    // The chosen row ("<rotulo> em Branco !!!" when there is none).
    QVariant codigo() const;
    QString descricao() const;

private:
    void lista(const QString &texto);

    QString m_rotulo;
    QString m_sql;
    QStandardItemModel *m_linhas;
    QVariant m_codigo; // the row picked from the list
    QString m_nome;
};
