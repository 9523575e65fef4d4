#pragma once
#include "platform/report/Report.h"
#include <QDialog>

class QComboBox;
class QDateEdit;
class QFormLayout;
class BuscaRegistro;
class QPushButton;

// The option dialog of a report: a type-ahead list per register the report
// is about (filled when the dialog shows; none picked is the first row), the
// period (both dates today), and OK, which previews the report and closes
// the dialog (or, for the dialogs that stay open, clears the choices for the
// next report). Subclasses add their choices and build the report.
class OpcaoRelatorio : public QDialog
{
    Q_OBJECT
public:
    // The chosen row's code and description (the first row when none is picked).
    static QVariant codigo(const QComboBox *lista);
    static QString descricao(const QComboBox *lista);

protected:
    QDateEdit *dtpDataInicial = nullptr;
    QDateEdit *dtpDataFinal = nullptr;
    QPushButton *btnOk;
    QPushButton *btnCancelar;

    OpcaoRelatorio(const QString &className, const QString &title, QWidget *parent, const QString &okCaption = QStringLiteral("OK"));
    // A list over "SELECT code, description ..." in the statement's order.
    QComboBox *addEscolha(const QString &rotulo, const QString &objectName, const QString &sql);
    // A type-ahead box over a large register (see BuscaRegistro).
    BuscaRegistro *addBusca(const QString &rotulo, const QString &objectName, const QString &sql);
    void addPeriodo();
    void addLinha(const QString &rotulo, QWidget *campo);
    // The report OK previews.
    virtual report::Printable relatorio() { return report::Document(); }
    // OK: the report in the preview (a report laid out page by page overrides it).
    virtual void imprime();
    void showEvent(QShowEvent *event) override;
    // After the preview the dialog stays open with its choices cleared.
    void ficaAbertaAposImprimir() { m_ficaAberta = true; }
    virtual void limpaEscolhas();
    // While the dialog works: a busy cursor, OK and Cancel hidden; they come back at the end.
    class Trabalhando
    {
    public:
        explicit Trabalhando(OpcaoRelatorio &dialogo);
        ~Trabalhando();
        Trabalhando(const Trabalhando &) = delete;
        Trabalhando &operator=(const Trabalhando &) = delete;

    private:
        OpcaoRelatorio &m_dialogo;
    };

private:
    bool m_ficaAberta = false;
    QFormLayout *m_form;
    QWidget *m_primeiraEscolha = nullptr; // focused when the dialog shows
    QList<QPair<QComboBox *, QString>> m_escolhas;
};
