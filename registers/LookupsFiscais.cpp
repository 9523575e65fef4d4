#include "registers/LookupsFiscais.h"
#include "platform/ui/Format.h"

namespace {

using Options = ui::LookupWindow::Options;

void write(data::Dataset *produto, const QString &field, const QVariant &value)
{
    if (!produto->isOpen() || (produto->currentRow() < 0 && !produto->isEditing()))
        return;
    if (!produto->isEditing())
        produto->edit();
    produto->setValue(field, value);
}

// The choice of a look-up: the value of one column of the table into one
// column of the product, numbers as their plain decimal text ("0", "102").
std::function<void(data::Dataset &)> copy(data::Dataset *produto, const QString &from, const QString &to)
{
    return [=](data::Dataset &tabela) { write(produto, to, ui::plainText(tabela.value(from))); };
}

Options options(const char *className, const QString &header, QList<ui::GridColumn> columns, const QString &codeItem,
                const QString &codeField, const QString &descriptionField)
{
    Options o;
    o.className = QLatin1String(className);
    o.title = header;
    o.header = header;
    o.columns = std::move(columns);
    o.codeItem = codeItem;
    o.descriptionItem = QStringLiteral("Descrição");
    o.codeField = codeField;
    o.descriptionField = descriptionField;
    return o;
}

ui::GridColumn col(const char *field, const QString &title = {}, int width = 0)
{
    return {QLatin1String(field), title.isEmpty() ? QLatin1String(field) : title, {}, width};
}

} // namespace

TFrmL_Tabela02::TFrmL_Tabela02(data::Dataset *tabela, data::Dataset *produto, QWidget *parent)
    : ui::LookupWindow(tabela,
                       [] {
                           Options o = options("TFrmL_Tabela02", QStringLiteral("Localizar Tabela de Aliquota"),
                                               {col("codalq", QStringLiteral("Codigo"), 70), col("desalq", QStringLiteral("Valor R$"), 90),
                                                col("descricao", QStringLiteral("Descrição"))},
                                               QStringLiteral("Código"), QStringLiteral("Codalq"), QStringLiteral("Desalq"));
                           o.startItem = 1;
                           return o;
                       }(),
                       parent)
{
    // The rate's value, not its own code, is what the product keeps.
    onChoose = copy(produto, QStringLiteral("desalq"), QStringLiteral("codalq"));
}

TfrmL_TabelaNcm01::TfrmL_TabelaNcm01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent)
    : ui::LookupWindow(tabela,
                       options("TfrmL_TabelaNcm01", QStringLiteral("Localizar Ncm"),
                               {col("ncm", QStringLiteral("Ncm"), 100), col("F3", QStringLiteral("Descrição"))},
                               QStringLiteral("Ncm"), QStringLiteral("Ncm"), QStringLiteral("F3")),
                       parent)
{
    onChoose = copy(produto, QStringLiteral("ncm"), QStringLiteral("ncm"));
}

TfrmL_TabelaCest01::TfrmL_TabelaCest01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent)
    : ui::LookupWindow(tabela,
                       options("TfrmL_TabelaCest01", QStringLiteral("Localizar Cest"),
                               {col("Ncm", {}, 90), col("Codigo_Cest", QStringLiteral("Cest"), 80), col("Descricao")},
                               QStringLiteral("Ncm"), QStringLiteral("Ncm"), QStringLiteral("Descricao")),
                       parent)
{
    onChoose = copy(produto, QStringLiteral("Codigo_Cest"), QStringLiteral("cest"));
}

TfrmL_TabelaCfop01::TfrmL_TabelaCfop01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent)
    : ui::LookupWindow(tabela,
                       options("TfrmL_TabelaCfop01", QStringLiteral("Localizar Cfop"),
                               {col("MESMA_UF", QStringLiteral("Cfop"), 70), col("DESCR_OPERACAO_SERVICO")},
                               QStringLiteral("Cfop"), QStringLiteral("MESMA_UF"), QStringLiteral("DESCR_OPERACAO_SERVICO")),
                       parent)
{
    onChoose = copy(produto, QStringLiteral("MESMA_UF"), QStringLiteral("cfop"));
}

TfrmL_TabelaCst01::TfrmL_TabelaCst01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent)
    : ui::LookupWindow(tabela,
                       options("TfrmL_TabelaCst01", QStringLiteral("Localizar Cst"),
                               {col("OrigemMercadoria", QStringLiteral("Codigo"), 60),
                                col("DescrOrigemMercadoria", QStringLiteral("Descriçao da Origem Mercadoria"), 260),
                                col("TributacaoICMS", QStringLiteral("Trib.ICMS"), 70),
                                col("DescricaoTribICMS", QStringLiteral("DescriçãoTrib.ICMS"))},
                               QStringLiteral("Codigo"), QStringLiteral("Codigo_cst"), QStringLiteral("DescricaoTribICMS")),
                       parent)
{
    rbDescricao->setText(QStringLiteral("Descrição Mercadoria"));
    // Only the rows of the product's origin of goods; every row when it has none.
    onShow = [produto](data::Dataset &cst) {
        bool ok = false;
        const int origem = produto->isOpen() ? produto->text(QStringLiteral("origemmercadoria")).trimmed().toInt(&ok) : 0;
        if (ok)
            cst.setFilter([origem](const data::RowRef &r) { return r.value(QStringLiteral("OrigemMercadoria")).toInt() == origem; });
        else
            cst.setFilter({});
    };
    onChoose = [produto](data::Dataset &cst) {
        write(produto, QStringLiteral("csticms"), ui::plainText(cst.value(QStringLiteral("TributacaoICMS"))));
        write(produto, QStringLiteral("cst"), cst.value(QStringLiteral("Codigo_CST")));
    };
}

TfrmL_TabelaCson01::TfrmL_TabelaCson01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent)
    : ui::LookupWindow(tabela,
                       options("TfrmL_TabelaCson01", QStringLiteral("Localizar Cson"),
                               {col("cson", QStringLiteral("Cson"), 70), col("descricao")},
                               QStringLiteral("Cson"), QStringLiteral("Cson"), QStringLiteral("Descricao")),
                       parent)
{
    onChoose = copy(produto, QStringLiteral("cson"), QStringLiteral("cson"));
}

TfrmL_TabelaPis01::TfrmL_TabelaPis01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent)
    : ui::LookupWindow(tabela,
                       options("TfrmL_TabelaPis01", QStringLiteral("Localizar Pis"),
                               {col("CODIGO_CST_PIS", QStringLiteral("Pis"), 60), col("Descricao")},
                               QStringLiteral("Pis"), QStringLiteral("CODIGO_CST_PIS"), QStringLiteral("Descricao")),
                       parent)
{
    onChoose = copy(produto, QStringLiteral("CODIGO_CST_PIS"), QStringLiteral("pis"));
}

TfrmL_TabelaCofins01::TfrmL_TabelaCofins01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent)
    : ui::LookupWindow(tabela,
                       options("TfrmL_TabelaCofins01", QStringLiteral("Localizar Cofins"),
                               {col("CODIGO_CST_COFINS", QStringLiteral("Cofins"), 60), col("Descricao")},
                               QStringLiteral("Cofins"), QStringLiteral("CODIGO_CST_COFINS"), QStringLiteral("Descricao")),
                       parent)
{
    onChoose = copy(produto, QStringLiteral("CODIGO_CST_COFINS"), QStringLiteral("cofins"));
}

TfrmL_TabelaIpi::TfrmL_TabelaIpi(data::Dataset *tabela, data::Dataset *produto, QWidget *parent)
    : ui::LookupWindow(tabela,
                       options("TfrmL_TabelaIpi", QStringLiteral("Localizar Ipi"),
                               {col("CODIGO_CST", QStringLiteral("Codigo"), 60), col("DESCRICAO")},
                               QStringLiteral("Codigo"), QStringLiteral("CODIGO_CST"), QStringLiteral("Descricao")),
                       parent)
{
    onChoose = copy(produto, QStringLiteral("CODIGO_CST"), QStringLiteral("ipi"));
}

TfrmL_TabelaOrigemMercadoria::TfrmL_TabelaOrigemMercadoria(data::Dataset *tabela, data::Dataset *produto, QWidget *parent)
    : ui::LookupWindow(tabela,
                       options("TfrmL_TabelaOrigemMercadoria", QStringLiteral("Localizar Origem Mercadoria"),
                               {col("Codigo", QStringLiteral("Cst"), 60), col("Descricao")},
                               QStringLiteral("Codigo"), QStringLiteral("Codigo"), QStringLiteral("Descricao")),
                       parent)
{
    onChoose = copy(produto, QStringLiteral("Codigo"), QStringLiteral("origemmercadoria"));
}
