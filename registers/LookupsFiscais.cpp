/*
 * Drives the ten fiscal look-up windows from one table. Each Lookup entry gives a window's grid,
 * its code and description search fields, and the pair of columns copied: from in the table, to in
 * the product. lookup finds the entry by class name, options turns it into
 * ui::LookupWindow::Options, and the LookupFiscal constructor sets onChoose to copy the chosen
 * value into the product through write. The Cst look-up replaces that with a filter by the
 * product's origin and a choice that writes two fields.
 */
#include "registers/LookupsFiscais.h"
#include "platform/core/Errors.h"
#include "platform/ui/Format.h"
#include <QRadioButton>

namespace {

// Does nothing when the product is closed, or has no current row and is not already editing (an
// insert in progress). Otherwise it opens editing when needed before setting the field.
void write(data::Dataset *produto, const QString &field, const QVariant &value)
{
    if (!produto->isOpen() || (produto->currentRow() < 0 && !produto->isEditing()))
        return;
    if (!produto->isEditing())
        produto->edit();
    produto->setValue(field, value);
}

struct Coluna
{
    const char *field;
    const char *title; // nullptr: the field's name
    int width;
};

// One look-up: the window, its grid, the code and description of its search
// and the column copied into the product (numbers as their plain decimal text).
struct Lookup
{
    const char *className;
    const char *header;
    QList<Coluna> columns;
    const char *codeItem;
    const char *codeField;
    const char *descriptionField;
    const char *from;
    const char *to;
    // Only the rate table sets it, to 1; it is passed on as LookupWindow's startItem.
    int startItem = 0;
};

const QList<Lookup> &lookups()
{
    // Built once on first call and shared by every window; a new fiscal look-up is a new row here.
    static const QList<Lookup> table = {
        // The rate's value, not its own code, is what the product keeps.
        {"TFrmL_Tabela02", "Localizar Tabela de Aliquota", {{"codalq", "Codigo", 70}, {"desalq", "Valor R$", 90}, {"descricao", "Descrição", 0}},
         "Código", "Codalq", "Desalq", "desalq", "codalq", 1},
        {"TfrmL_TabelaNcm01", "Localizar Ncm", {{"ncm", "Ncm", 100}, {"F3", "Descrição", 0}}, "Ncm", "Ncm", "F3", "ncm", "ncm"},
        {"TfrmL_TabelaCest01", "Localizar Cest", {{"Ncm", nullptr, 90}, {"Codigo_Cest", "Cest", 80}, {"Descricao", nullptr, 0}},
         "Ncm", "Ncm", "Descricao", "Codigo_Cest", "cest"},
        {"TfrmL_TabelaCfop01", "Localizar Cfop", {{"MESMA_UF", "Cfop", 70}, {"DESCR_OPERACAO_SERVICO", nullptr, 0}},
         "Cfop", "MESMA_UF", "DESCR_OPERACAO_SERVICO", "MESMA_UF", "cfop"},
        {"TfrmL_TabelaCst01", "Localizar Cst",
         {{"OrigemMercadoria", "Codigo", 60}, {"DescrOrigemMercadoria", "Descriçao da Origem Mercadoria", 260},
          {"TributacaoICMS", "Trib.ICMS", 70}, {"DescricaoTribICMS", "DescriçãoTrib.ICMS", 0}},
         "Codigo", "Codigo_cst", "DescricaoTribICMS", "TributacaoICMS", "csticms"},
        {"TfrmL_TabelaCson01", "Localizar Cson", {{"cson", "Cson", 70}, {"descricao", nullptr, 0}}, "Cson", "Cson", "Descricao", "cson", "cson"},
        {"TfrmL_TabelaPis01", "Localizar Pis", {{"CODIGO_CST_PIS", "Pis", 60}, {"Descricao", nullptr, 0}},
         "Pis", "CODIGO_CST_PIS", "Descricao", "CODIGO_CST_PIS", "pis"},
        {"TfrmL_TabelaCofins01", "Localizar Cofins", {{"CODIGO_CST_COFINS", "Cofins", 60}, {"Descricao", nullptr, 0}},
         "Cofins", "CODIGO_CST_COFINS", "Descricao", "CODIGO_CST_COFINS", "cofins"},
        {"TfrmL_TabelaIpi", "Localizar Ipi", {{"CODIGO_CST", "Codigo", 60}, {"DESCRICAO", nullptr, 0}},
         "Codigo", "CODIGO_CST", "Descricao", "CODIGO_CST", "ipi"},
        {"TfrmL_TabelaOrigemMercadoria", "Localizar Origem Mercadoria", {{"Codigo", "Cst", 60}, {"Descricao", nullptr, 0}},
         "Codigo", "Codigo", "Descricao", "Codigo", "origemmercadoria"},
    };
    return table;
}

const Lookup &lookup(const QString &className)
{
    // Exact, case-sensitive match on the class name. An unknown name throws ProgrammingError, so a
    // wrong name fails when the window is built.
    for (const Lookup &l : lookups())
        if (className == QLatin1String(l.className))
            return l;
    throw ProgrammingError(QStringLiteral("Look-up fiscal desconhecido: ") + className);
}

ui::LookupWindow::Options options(const Lookup &l)
{
    ui::LookupWindow::Options o;
    o.className = QLatin1String(l.className);
    // Window title and grid header share the entry's header. The description item is "Descrição"
    // for all.
    o.title = o.header = QString::fromUtf8(l.header);
    for (const Coluna &c : l.columns)
        o.columns << ui::GridColumn{QLatin1String(c.field), QString::fromUtf8(c.title ? c.title : c.field), {}, c.width};
    o.codeItem = QString::fromUtf8(l.codeItem);
    o.descriptionItem = QStringLiteral("Descrição");
    o.codeField = QLatin1String(l.codeField);
    o.descriptionField = QLatin1String(l.descriptionField);
    o.startItem = l.startItem;
    return o;
}

} // namespace

LookupFiscal::LookupFiscal(const QString &className, data::Dataset *tabela, data::Dataset *produto, QWidget *parent)
    : ui::LookupWindow(tabela, options(lookup(className)), parent)
{
    // The same static entry the base class was given, fetched again for the copy fields.
    const Lookup &l = lookup(className);
    const QString from = QLatin1String(l.from), to = QLatin1String(l.to);
    // Copies plainText of the table's from column into the product's to column. E.g. the rate
    // table writes desalq's value into codalq. produto is held as a raw pointer and must stay
    // valid while the window can choose.
    onChoose = [produto, from, to](data::Dataset &t) { write(produto, to, ui::plainText(t.value(from))); };
    if (className != QLatin1String("TfrmL_TabelaCst01"))
        return;
    rbDescricao->setText(QStringLiteral("Descrição Mercadoria"));
    // Only the rows of the product's origin of goods; every row when it has none.
    onShow = [produto](data::Dataset &cst) {
        bool ok = false;
        // A closed product, or an origin text that is empty or not a number after trimming, leaves
        // ok false; " 1 " gives origin 1.
        const int origem = produto->isOpen() ? produto->text(QStringLiteral("origemmercadoria")).trimmed().toInt(&ok) : 0;
        if (ok)
            cst.setFilter([origem](const data::RowRef &r) { return r.value(QStringLiteral("OrigemMercadoria")).toInt() == origem; });
        else
            cst.setFilter({});
    };
    // Two separate writes: csticms gets plainText of TributacaoICMS, and cst gets Codigo_CST's
    // value as it is. The first write opens editing for the second.
    onChoose = [produto](data::Dataset &cst) {
        write(produto, QStringLiteral("csticms"), ui::plainText(cst.value(QStringLiteral("TributacaoICMS"))));
        write(produto, QStringLiteral("cst"), cst.value(QStringLiteral("Codigo_CST")));
    };
}
