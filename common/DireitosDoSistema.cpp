/*
 * Holds the fixed table of permission positions and answers lookups over it. Each entry has a
 * group code, a position and a label. The table is built once, on first use, from two helpers that
 * differ only in marking an entry as checked by the suite's programs. Label and program-position
 * lookups scan the table in its written order, and group descriptions come from a separate map.
 */
#include "common/DireitosDoSistema.h"
#include <QHash>

namespace {

// A position the hub checks itself, so dosProgramas is false. Labels are read as UTF-8 so accented
// text such as "Funcionário" survives.
Direito hub(const char *grupo, int posicao, const char *rotulo)
{
    return {QLatin1String(grupo), posicao, QString::fromUtf8(rotulo), false};
}

// Same entry as hub, but with dosProgramas true, which is the flag PosicoesDosProgramas filters
// on.
Direito programa(const char *grupo, int posicao, const char *rotulo)
{
    return {QLatin1String(grupo), posicao, QString::fromUtf8(rotulo), true};
}

} // namespace

const QList<Direito> &DireitosDoSistema()
{
    // A function-local static: it is built on the first call and shared by every later one, so
    // callers may keep the reference. Entries run group by group, with positions rising within a
    // group, and PosicoesDosProgramas keeps that order in its result.
    static const QList<Direito> direitos = {
        hub("CLI", 1, "Cadastro de Cliente (abrir)"),
        hub("CLI", 2, "Cliente: Incluir"),
        hub("CLI", 3, "Cliente: Atualizar"),
        hub("CLI", 4, "Cliente: consulta somente"),
        hub("CLI", 5, "Cliente: Excluir"),
        hub("FOR_", 1, "Cadastro de Fornecedor (abrir)"),
        hub("FUN", 1, "Cadastro de Funcionário (abrir)"),
        hub("FUN", 2, "Funcionário: Incluir"),
        hub("FUN", 3, "Funcionário: Atualizar"),
        hub("FUN", 4, "Funcionário: consulta somente"),
        hub("FUN", 5, "Funcionário: consulta somente (2)"),
        hub("FIL", 1, "Cadastro de Filial (abrir)"),
        hub("FIL", 2, "Filial: Incluir"),
        hub("FIL", 3, "Filial: Atualizar"),
        hub("REC", 1, "Receita (na venda)"),
        hub("SUB", 2, "SubGrupo: Incluir"),
        hub("SUB", 3, "SubGrupo: Alterar"),
        hub("SUB", 4, "SubGrupo: Atualizar"),
        hub("GRU", 2, "Grupo: Incluir"),
        hub("GRU", 3, "Grupo: Atualizar"),
        hub("ORC", 1, "Relatorios / Vendas (abrir)"),
        hub("ORC", 2, "Venda: Incluir"),
        hub("ORC", 3, "Venda: Excluir"),
        hub("ORC", 4, "Venda: consulta somente"),
        hub("ORC", 5, "Venda: consulta somente (2)"),
        hub("PRO", 1, "Cadastro de Produtos e Aliquota (abrir)"),
        hub("TRF", 2, "Transferência: Incluir"),
        hub("TRF", 3, "Transferência: Atualizar"),
        hub("TRF", 4, "Transferência: consulta somente"),
        hub("BAI", 1, "Contas a Receber (abrir)"),
        programa("BAI", 2, "Receber: Receber parcelas"),
        programa("BAI", 3, "Receber: Desconto no recebimento"),
        programa("BAI", 4, "Receber: Estornar pagamento"),
        programa("BAI", 5, "Receber: Refinanciar"),
        programa("BAI", 6, "Receber: Relatórios e extrato"),
        programa("BAI", 7, "Receber: Carnê"),
        hub("CMOC", 1, "Cartão (abrir)"),
        hub("CMOC", 2, "Cartão: Incluir"),
        hub("CMOC", 3, "Cartão: Excluir"),
        hub("TCO", 1, "Tipo de Cartão e Bancos (abrir)"),
        hub("TCO", 2, "Tipo de Cartão: Incluir"),
        hub("TCO", 3, "Tipo de Cartão: Excluir"),
        hub("CAI", 1, "Caixa (abrir)"),
        programa("CAI", 2, "Caixa: Abrir caixa"),
        programa("CAI", 3, "Caixa: Sangria e suprimento"),
        programa("CAI", 4, "Caixa: Fechar caixa"),
        programa("CAI", 5, "Caixa: Turnos"),
        programa("CAI", 6, "Caixa: Reimpressão e relatório"),
        hub("CPG", 1, "Condições de Pagamento (abrir)"),
        hub("CPG", 2, "Condições: Incluir"),
        hub("CPG", 3, "Condições: Alterar"),
        hub("CPG", 4, "Condições: Excluir"),
        hub("CHQ", 1, "Cheque Empresa (abrir)"),
        hub("CHQ", 2, "Cheques e Conta Corrente: Incluir"),
        hub("CHQ", 3, "Cheques e Conta Corrente: Alterar"),
        hub("CHQ", 4, "Cheques e Conta Corrente: Excluir"),
        hub("CHQ", 5, "Cheques e Conta Corrente: consulta somente"),
        hub("TSF", 1, "Contas a Pagar (abrir)"),
        programa("TSF", 2, "Pagar: Incluir conta e nota de compra"),
        programa("TSF", 3, "Pagar: Alterar conta"),
        programa("TSF", 4, "Pagar: Excluir conta"),
        programa("TSF", 5, "Pagar: Pagar contas"),
        programa("TSF", 6, "Pagar: Estornar pagamento"),
        programa("TSF", 7, "Pagar: Relatórios"),
        hub("UTI", 1, "Utilitários (abrir)"),
        hub("UTI", 2, "Permissões, cancelamento de vendas, alteração do ponto"),
        programa("UTI", 3, "Cópia de segurança: copiar e verificar"),
        hub("UTI", 4, "Transferência de produtos p/lojas"),
        programa("UTI", 5, "Fechamento de estoque (janela)"),
        hub("UTI", 6, "Troca de produtos"),
        programa("UTI", 7, "Cópia de segurança: restaurar"),
    };
    // Returned by reference to the static, not as a copy.
    return direitos;
}

QString DescricaoDoGrupo(const QString &grupo)
{
    // The map covers more codes than the table has groups: DEP, GRI, ENT, CMO, TFS and RFS have no
    // positions in the table, and TFS and RFS are described by their own code.
    static const QHash<QString, QString> descricoes = {
        {QStringLiteral("CLI"), QStringLiteral("Clientes")},          {QStringLiteral("FOR_"), QStringLiteral("Fornecedores")},
        {QStringLiteral("FUN"), QStringLiteral("Funcionários")},      {QStringLiteral("DEP"), QStringLiteral("Dependentes")},
        {QStringLiteral("FIL"), QStringLiteral("Filiais")},           {QStringLiteral("REC"), QStringLiteral("Receitas")},
        {QStringLiteral("SUB"), QStringLiteral("SubGrupos")},         {QStringLiteral("GRU"), QStringLiteral("Grupos")},
        {QStringLiteral("GRI"), QStringLiteral("Grifes")},            {QStringLiteral("ORC"), QStringLiteral("Orçamentos e Vendas")},
        {QStringLiteral("ENT"), QStringLiteral("Entradas")},          {QStringLiteral("PRO"), QStringLiteral("Produtos")},
        {QStringLiteral("TRF"), QStringLiteral("Transferências")},    {QStringLiteral("CMO"), QStringLiteral("Comissões")},
        {QStringLiteral("BAI"), QStringLiteral("Contas a Receber")},  {QStringLiteral("CMOC"), QStringLiteral("Cartões")},
        {QStringLiteral("TCO"), QStringLiteral("Tipos de Cartão")},   {QStringLiteral("CAI"), QStringLiteral("Caixa")},
        {QStringLiteral("CPG"), QStringLiteral("Condições de Pagamento")}, {QStringLiteral("CHQ"), QStringLiteral("Cheques e Contas")},
        {QStringLiteral("TSF"), QStringLiteral("Contas a Pagar")},    {QStringLiteral("TFS"), QStringLiteral("TFS")},
        {QStringLiteral("RFS"), QStringLiteral("RFS")},               {QStringLiteral("UTI"), QStringLiteral("Utilitários")}};
    // An unknown code comes back unchanged: DescricaoDoGrupo("XYZ") gives "XYZ", so the grid still
    // shows some text.
    return descricoes.value(grupo, grupo);
}

// A linear scan that returns the first entry whose group and position both match; for example,
// ("UTI", 7) gives "Cópia de segurança: restaurar".
QString RotuloDoDireito(const QString &grupo, int posicao)
{
    for (const Direito &d : DireitosDoSistema())
        if (d.grupo == grupo && d.posicao == posicao)
            return d.rotulo;
    // When no entry matches, the result is an empty string, as for ("SUB", 1), since SUB starts at
    // position 2.
    return {};
}

// Collects, in table order, the positions of that group that were built with programa.
QList<int> PosicoesDosProgramas(const QString &grupo)
{
    QList<int> posicoes;
    // Worked example: "BAI" gives 2, 3, 4, 5, 6, 7 (position 1 is a hub entry); "UTI" gives 3, 5,
    // 7; "CLI", which has only hub entries, gives an empty list.
    for (const Direito &d : DireitosDoSistema())
        if (d.dosProgramas && d.grupo == grupo)
            posicoes << d.posicao;
    return posicoes;
}
