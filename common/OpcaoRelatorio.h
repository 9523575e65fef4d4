#pragma once
#include "platform/report/Report.h"
#include <QDialog>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

// The option dialog of a report: a type-ahead list per register the report
// is about (filled when the dialog shows; none picked is the first row), the
// period (both dates today), and OK, which previews the report and closes
// the dialog. Subclasses add their choices and build the report.
class OpcaoRelatorio : public QDialog
{
    Q_OBJECT
public:
    QDateEdit *dtpDataInicial = nullptr;
    QDateEdit *dtpDataFinal = nullptr;
    QPushButton *btnOk;
    QPushButton *btnCancelar;

    // The chosen row's code and description (the first row when none is picked).
    static QVariant codigo(const QComboBox *lista);
    static QString descricao(const QComboBox *lista);
    // A large register's row found as typed: the one picked from the list, else
    // the first whose description starts with the text ("<rotulo> em Branco !!!"
    // when there is none).
    QVariant codigo(const QLineEdit *busca) const;
    QString descricao(const QLineEdit *busca) const;

protected:
    OpcaoRelatorio(const QString &className, const QString &title, QWidget *parent, const QString &okCaption = QStringLiteral("OK"));
    // A list over "SELECT code, description ..." in the statement's order.
    QComboBox *addEscolha(const QString &rotulo, const QString &objectName, const QString &sql);
    // A box over a large register: each keystroke lists, below it, the rows of
    // "SELECT code, description ... WHERE description LIKE :texto ORDER BY
    // description" that start with the text (a page of them).
    QLineEdit *addBusca(const QString &rotulo, const QString &objectName, const QString &sql);
    void addPeriodo();
    void addLinha(const QString &rotulo, QWidget *campo);
    virtual report::Document relatorio() = 0;
    void showEvent(QShowEvent *event) override;

private:
    struct Busca
    {
        QLineEdit *caixa;
        QString rotulo;
        QString sql;
        QStandardItemModel *linhas;
        QVariant codigo; // the row picked from the list
        QString nome;
    };
    const Busca &busca(const QLineEdit *caixa) const;
    Busca &busca(const QLineEdit *caixa) { return const_cast<Busca &>(std::as_const(*this).busca(caixa)); }
    void lista(Busca &b, const QString &texto);

    QFormLayout *m_form;
    QWidget *m_primeiraEscolha = nullptr; // focused when the dialog shows
    QList<QPair<QComboBox *, QString>> m_escolhas;
    QList<Busca> m_buscas;
};
