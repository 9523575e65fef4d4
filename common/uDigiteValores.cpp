/*
 * Builds a form of labelled line edits from a list of Campo descriptions and checks it on
 * confirmation. Boxes are kept in m_caixas by their nome. Text is read back on demand through
 * texto(). Money amounts are parsed once by confirma() into m_valores, which valor() then serves.
 * Enter moves between editable boxes, and on the last editable one it runs confirma(). confirma()
 * calls accept() only after every check passes.
 */
#include "common/uDigiteValores.h"
#include "platform/core/Errors.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Widgets.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDigiteValores::TFrmDigiteValores(const QString &objectName, const QString &titulo, const QList<Campo> &campos, QWidget *parent)
    : QDialog(parent), m_campos(campos)
{
    setObjectName(objectName);
    setWindowTitle(titulo);
    setModal(true);
    auto *grade = new QGridLayout;
    ui::FormGrid form(this, grade);
    QLineEdit *ultima = nullptr;
    for (const Campo &c : campos) {
        auto *caixa = new QLineEdit(c.inicial, this);
        // The box is named after c.nome, and the same name is its key in m_caixas.
        caixa->setObjectName(c.nome);
        caixa->setReadOnly(c.somenteLeitura);
        if (c.dinheiro) {
            caixa->setAlignment(Qt::AlignRight);
            // Money boxes get a fixed 18-character limit and width; largura applies only to text
            // boxes.
            caixa->setMaxLength(18);
            caixa->setFixedWidth(140);
        } else {
            caixa->setMaxLength(c.largura);
            ui::forceUpperCase(caixa);
            caixa->setMinimumWidth(320);
        }
        // Read-only boxes leave the tab chain and can never be the Enter-to-confirm box.
        if (c.somenteLeitura)
            caixa->setFocusPolicy(Qt::NoFocus);
        else
            ultima = caixa;
        form.add(c.rotulo, caixa, 1, Qt::AlignLeft);
        caixa->selectAll(); // what is typed replaces the suggestion
        // A repeated nome replaces the earlier box in the hash, so later lookups by that name
        // reach only the last box.
        m_caixas.insert(c.nome, caixa);
    }
    auto *botoes = ui::okCancelRow(this, btnConfirmar, btnCancelar, QStringLiteral("&Confirmar"), QStringLiteral("&Cancelar"));
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // No button is the default, so Enter is handled only by the per-box connections below.
    btnConfirmar->setDefault(false);
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    // confirma() throws on a failed check before reaching accept(), so the window stays open.
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { confirma(); }); });
    for (const Campo &c : campos) {
        QLineEdit *caixa = m_caixas.value(c.nome);
        if (c.somenteLeitura)
            continue;
        // Only the last editable box confirms on Enter. If every box is read-only, none does.
        if (caixa == ultima)
            connect(caixa, &QLineEdit::returnPressed, this, [this] { ui::runCommand([this] { confirma(); }); });
        else
            ui::enterAsTab(this, caixa);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addStretch();
    layout->addLayout(botoes);
}

QString TFrmDigiteValores::texto(const QString &nome) const
{
    QLineEdit *caixa = m_caixas.value(nome);
    // The text is trimmed. An unknown name gives an empty string.
    return caixa ? caixa->text().trimmed() : QString();
}

Centavos TFrmDigiteValores::valor(const QString &nome) const
{
    // Filled only by confirma() and only for money boxes. Before confirming, or for any other
    // name, this is a default-constructed Centavos.
    return m_valores.value(nome);
}

bool TFrmDigiteValores::pergunta()
{
    return ui::messages().execModal(*this) == QDialog::Accepted;
}

void TFrmDigiteValores::confirma()
{
    // Cleared first, so a failed attempt leaves no values from an earlier one.
    m_valores.clear();
    for (const Campo &c : std::as_const(m_campos)) {
        QLineEdit *caixa = m_caixas.value(c.nome);
        // Fields are checked in list order, and the first required empty field stops the walk. The
        // '&' is removed from the caption, so "&Valor R$" reads "Preencha o campo Valor R$ !!!".
        if (c.obrigatorio && caixa->text().trimmed().isEmpty()) {
            caixa->setFocus();
            throw RuleError(QStringLiteral("Preencha o campo %1 !!!").arg(QString(c.rotulo).remove(QLatin1Char('&'))));
        }
        if (!c.dinheiro)
            continue;
        // A blank money box counts as zero. Otherwise the text goes to Centavos::deTexto, and an
        // empty optional means it could not be read.
        const std::optional<Centavos> v = caixa->text().trimmed().isEmpty() ? std::optional<Centavos>(Centavos())
                                                                             : Centavos::deTexto(caixa->text());
        // Unreadable and negative amounts are both refused. The text is selected so the next
        // typing replaces it.
        if (!v || *v < Centavos()) {
            caixa->setFocus();
            caixa->selectAll();
            throw RuleError(QStringLiteral("Valor inválido"));
        }
        m_valores.insert(c.nome, *v);
    }
    accept();
}
