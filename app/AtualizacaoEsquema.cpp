#include "app/AtualizacaoEsquema.h"
#include "common/DireitosDoSistema.h"
#include "common/PermissionGroups.h"
#include "common/Scramble.h"
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <functional>

namespace {

enum class Banco { Principal, Loja };

struct Passo
{
    int versao;
    Banco banco;
    QStringList comandos;
    std::function<void(data::Connection &)> acao = {}; // after the commands, on the step's database
};

// The positions the suite's programs check: a user who holds position 1 of
// the group gets them, everyone else "N"; other positions stay as they are.
void direitosDosProgramas(data::Connection &server)
{
    QStringList colunas;
    for (const QString &g : kPermissionGroups)
        colunas << QStringLiteral("CAST(`%1` AS BINARY)").arg(g);
    QSqlQuery usuarios = server.execute(QStringLiteral("SELECT Codigo, %1 FROM setup_i").arg(colunas.join(QStringLiteral(", "))));
    QList<QPair<QVariant, QVariantMap>> mudancas;
    while (usuarios.next()) {
        QVariantMap valores;
        for (int i = 0; i < kPermissionGroups.size(); ++i) {
            const QString &grupo = kPermissionGroups.at(i);
            const QList<int> novas = PosicoesDosProgramas(grupo);
            if (novas.isEmpty())
                continue;
            QString direitos = QString::fromLatin1(scramble::apply(usuarios.value(i + 1).toByteArray(), scramble::kUserKey)).toUpper();
            direitos = direitos.leftJustified(8, QLatin1Char('N'), true);
            const QChar valor = direitos.at(0) == QLatin1Char('S') ? QLatin1Char('S') : QLatin1Char('N');
            for (int posicao : novas)
                direitos[posicao - 1] = valor;
            valores.insert(grupo, scramble::applyToText(direitos));
        }
        mudancas.append({usuarios.value(0), valores});
    }
    for (const auto &[codigo, valores] : std::as_const(mudancas)) {
        QStringList atribuicoes;
        QVariantMap params{{QStringLiteral("codigo"), codigo}};
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
            atribuicoes << QStringLiteral("`%1` = :g%1").arg(it.key());
            params.insert(QStringLiteral("g") + it.key(), it.value());
        }
        if (!atribuicoes.isEmpty())
            server.execute(QStringLiteral("UPDATE setup_i SET %1 WHERE Codigo = :codigo").arg(atribuicoes.join(QStringLiteral(", "))), params);
    }
}

const QString kTabelaDeTravas = QStringLiteral("CREATE TABLE IF NOT EXISTS `travas` (`nome` VARCHAR(100) NOT NULL, `dono` VARCHAR(120) NOT NULL, "
                                               "`desktop` VARCHAR(60) NULL, `desde` DATETIME NULL, `renovada` DATETIME NULL, "
                                               "PRIMARY KEY (`nome`)) ENGINE=InnoDB DEFAULT CHARSET=latin1");

// A primary key for the tables that have none: an invisible counter, which
// the programs' `SELECT *` and inserts without a column list do not see.
void chavesPrimarias(data::Connection &server)
{
    QSqlQuery q = server.execute(QStringLiteral("SELECT t.TABLE_NAME FROM information_schema.TABLES t WHERE t.TABLE_SCHEMA = DATABASE() "
                                                "AND t.TABLE_TYPE = 'BASE TABLE' AND NOT EXISTS (SELECT 1 FROM information_schema.TABLE_CONSTRAINTS c "
                                                "WHERE c.TABLE_SCHEMA = t.TABLE_SCHEMA AND c.TABLE_NAME = t.TABLE_NAME AND c.CONSTRAINT_TYPE = 'PRIMARY KEY')"));
    QStringList tabelas;
    while (q.next())
        tabelas << q.value(0).toString();
    for (QString t : std::as_const(tabelas))
        server.execute(QStringLiteral("ALTER TABLE `%1` ADD COLUMN IF NOT EXISTS `IdLinha` INT NOT NULL AUTO_INCREMENT INVISIBLE, "
                                      "ADD PRIMARY KEY (`IdLinha`)")
                           .arg(t.replace(QLatin1Char('`'), QStringLiteral("``"))));
}

// The database's MyISAM tables (the stock snapshot) in InnoDB.
void tabelasEmInnoDb(data::Connection &server)
{
    QSqlQuery q = server.execute(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                                "AND TABLE_TYPE = 'BASE TABLE' AND ENGINE = 'MyISAM'"));
    QStringList tabelas;
    while (q.next())
        tabelas << q.value(0).toString();
    for (QString t : std::as_const(tabelas))
        server.execute(QStringLiteral("ALTER TABLE `%1` ENGINE=InnoDB").arg(t.replace(QLatin1Char('`'), QStringLiteral("``"))));
}

const QList<Passo> &passos()
{
    static const QList<Passo> lista = {
        // 1: the indexes of the searches and lists, and the widths of the receivables' numbers.
        {1, Banco::Principal,
         {QStringLiteral("ALTER TABLE `cliente` ADD KEY IF NOT EXISTS `ix_apelido` (`apelido`)"),
          QStringLiteral("ALTER TABLE `fornecedor` ADD KEY IF NOT EXISTS `ix_cgccpf` (`Cgccpf`), ADD KEY IF NOT EXISTS `ix_nomefan` (`nomefan`)"),
          QStringLiteral("ALTER TABLE `saida` ADD KEY IF NOT EXISTS `ix_troca` (`troca`)"),
          QStringLiteral("ALTER TABLE `itenssaida` ADD KEY IF NOT EXISTS `ix_data_nota` (`Data`, `Codigonota`)"),
          QStringLiteral("ALTER TABLE `nota` ADD KEY IF NOT EXISTS `ix_aplicacao` (`aplicacao`)"),
          QStringLiteral("ALTER TABLE `receber` MODIFY `Controles` VARCHAR(20) NULL DEFAULT NULL, MODIFY `Condicao` VARCHAR(15) NULL DEFAULT NULL")}},
        {1, Banco::Loja, {QStringLiteral("ALTER TABLE `lancapagarfixa` ADD UNIQUE KEY IF NOT EXISTS `ux_data` (`data`)")}},
        // 2: a species is up to 50 characters wherever it is kept or copied
        // ("Recebimento Crediario Cartao Credito" has 36).
        {2, Banco::Principal,
         {QStringLiteral("ALTER TABLE `caixa` MODIFY `Especie` VARCHAR(50) NULL DEFAULT NULL"),
          QStringLiteral("ALTER TABLE `caixalojatmp` MODIFY `especie` VARCHAR(50) NULL DEFAULT NULL"),
          QStringLiteral("ALTER TABLE `caixatemp` MODIFY `especie` VARCHAR(50) NULL DEFAULT NULL"),
          QStringLiteral("ALTER TABLE `resumo` MODIFY `especie` VARCHAR(50) NULL DEFAULT NULL")}},
        // 3: one first start per day: the duplicate days two desktops wrote go, the day becomes a key.
        {3, Banco::Loja,
         {QStringLiteral("DELETE t FROM `trabalhos` t JOIN `trabalhos` o ON o.`data` = t.`data` AND o.`id` < t.`id`"),
          QStringLiteral("ALTER TABLE `trabalhos` ADD UNIQUE KEY IF NOT EXISTS `ux_data` (`data`)")}},
        // 4: every text column holds the widest width any window gives it.
        {4, Banco::Principal,
         {QStringLiteral("ALTER TABLE `cliente` MODIFY `Nome` VARCHAR(50) NULL DEFAULT NULL"),
          QStringLiteral("ALTER TABLE `funcionario` MODIFY `senha` VARCHAR(13) NULL DEFAULT NULL"),
          QStringLiteral("ALTER TABLE `produto` MODIFY `Descricao` VARCHAR(120) NULL DEFAULT NULL, MODIFY `Referencia` VARCHAR(50) NULL DEFAULT NULL, MODIFY `ncm` VARCHAR(15) NULL DEFAULT NULL, MODIFY `cson` VARCHAR(50) NULL DEFAULT NULL, MODIFY `cest` VARCHAR(15) NULL DEFAULT NULL, MODIFY `cofins` VARCHAR(5) NULL DEFAULT NULL, MODIFY `pis` VARCHAR(5) NULL DEFAULT NULL"),
          QStringLiteral("ALTER TABLE `saida` MODIFY `especie` VARCHAR(25) NULL DEFAULT NULL, MODIFY `filial` VARCHAR(50) NULL DEFAULT NULL"),
          QStringLiteral("ALTER TABLE `itenssaida` MODIFY `Produto` VARCHAR(100) NULL DEFAULT NULL, MODIFY `Hora` VARCHAR(15) NULL DEFAULT NULL, MODIFY `Horafim` VARCHAR(15) NULL DEFAULT NULL"),
          QStringLiteral("ALTER TABLE `itensnota` MODIFY `produto` VARCHAR(120) NULL DEFAULT NULL, MODIFY `descricao` VARCHAR(100) NULL DEFAULT NULL, MODIFY `fechada` VARCHAR(10) NULL DEFAULT NULL, MODIFY `descparcela` VARCHAR(50) NULL DEFAULT NULL"),
          QStringLiteral("ALTER TABLE `caixa` MODIFY `Numero` VARCHAR(15) NULL DEFAULT NULL"),
          QStringLiteral("ALTER TABLE `resumo` MODIFY `tabela` VARCHAR(50) NULL DEFAULT NULL, MODIFY `posicao` VARCHAR(15) NULL DEFAULT NULL, MODIFY `mes` VARCHAR(15) NULL DEFAULT NULL")}},
        // 5: an employee's sales of a period read by their index.
        {5, Banco::Principal, {QStringLiteral("ALTER TABLE `itenssaida` ADD KEY IF NOT EXISTS `ix_funcionario_data` (`CodigoFuncionario`, `Data`)")}},
        // 6: the cash register's count at closing, a register's open opening by
        // its number, a client's instalments by due date, and the late-payment
        // terms every desktop charges alike, the rest of a part payment found by
        // the instalment it came from, and the reason of a logged operation.
        {6, Banco::Principal,
         {QStringLiteral("CREATE TABLE IF NOT EXISTS `contagemcaixa` (`idAberturaCaixa` INT NOT NULL, `especie` VARCHAR(20) NOT NULL, "
                         "`esperado` DOUBLE NULL DEFAULT NULL, `contado` DOUBLE NULL DEFAULT NULL, `diferenca` DOUBLE NULL DEFAULT NULL, "
                         "`usuario` VARCHAR(50) NULL DEFAULT NULL, `data` DATE NULL DEFAULT NULL, `hora` VARCHAR(8) NULL DEFAULT NULL, "
                         "PRIMARY KEY (`idAberturaCaixa`, `especie`)) ENGINE=InnoDB DEFAULT CHARSET=latin1"),
          QStringLiteral("ALTER TABLE `abrefechacaixa` ADD KEY IF NOT EXISTS `ix_numcaixa_fechamento` (`NumCaixa`, `DataFechamento`)"),
          QStringLiteral("ALTER TABLE `receber` ADD KEY IF NOT EXISTS `ix_cliente_venc` (`CodigoCliente`, `DataVenc`)"),
          QStringLiteral("ALTER TABLE `configuracao` ADD COLUMN IF NOT EXISTS `diascarencia` INT NULL DEFAULT 0, "
                         "ADD COLUMN IF NOT EXISTS `multaatraso` DOUBLE NULL DEFAULT 0"),
          QStringLiteral("ALTER TABLE `receber` ADD KEY IF NOT EXISTS `ix_cont` (`Cont`)"),
          QStringLiteral("ALTER TABLE `log` ADD COLUMN IF NOT EXISTS `Motivo` VARCHAR(200) NULL DEFAULT NULL")}},
        // 7: a purchase note's payables and the rest of a part payment found by
        // the row they came from.
        {7, Banco::Principal,
         {QStringLiteral("ALTER TABLE `pagar` ADD KEY IF NOT EXISTS `ix_codigonota` (`codigonota`), ADD KEY IF NOT EXISTS `ix_controles` (`controles`)")}},
        // 8: the rights of the suite's programs.
        {8, Banco::Principal, {}, direitosDosProgramas},
        // 9: the stock closing's record of each day.
        {9, Banco::Loja,
         {QStringLiteral("CREATE TABLE IF NOT EXISTS `fechamentoestoque` (`dia` DATE NOT NULL, `inicio` DATETIME NULL DEFAULT NULL, "
                         "`fim` DATETIME NULL DEFAULT NULL, `produtos` INT NULL DEFAULT NULL, `maquina` VARCHAR(50) NULL DEFAULT NULL, "
                         "`situacao` VARCHAR(15) NULL DEFAULT NULL, PRIMARY KEY (`dia`)) ENGINE=InnoDB DEFAULT CHARSET=latin1")}},
        // 10: the IBPT table of approximate taxes, its version per state, and a product's "ex" of the TIPI.
        {10, Banco::Principal,
         {QStringLiteral("CREATE TABLE IF NOT EXISTS `ibpt` (`uf` CHAR(2) NOT NULL, `codigo` VARCHAR(10) NOT NULL, `ex` VARCHAR(3) NOT NULL DEFAULT '', "
                         "`tipo` CHAR(1) NOT NULL, `descricao` VARCHAR(255) NULL, `nacionalfederal` DECIMAL(7,2) NULL, `importadosfederal` DECIMAL(7,2) NULL, "
                         "`estadual` DECIMAL(7,2) NULL, `municipal` DECIMAL(7,2) NULL, `vigenciainicio` DATE NULL, `vigenciafim` DATE NULL, "
                         "`chave` VARCHAR(10) NULL, `versao` VARCHAR(10) NULL, `fonte` VARCHAR(40) NULL, PRIMARY KEY (`uf`, `codigo`, `ex`, `tipo`)) "
                         "ENGINE=InnoDB DEFAULT CHARSET=latin1"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS `ibptversao` (`uf` CHAR(2) NOT NULL, `versao` VARCHAR(10) NULL, `vigenciainicio` DATE NULL, "
                         "`vigenciafim` DATE NULL, `arquivo` VARCHAR(100) NULL, `linhas` INT NULL, `importado` DATETIME NULL, PRIMARY KEY (`uf`)) "
                         "ENGINE=InnoDB DEFAULT CHARSET=latin1"),
          QStringLiteral("ALTER TABLE `produto` ADD COLUMN IF NOT EXISTS `exipi` VARCHAR(3) NULL DEFAULT NULL")}},
        // 11: the automatic copy of each day: claimed by the first desktop, its outcome kept.
        {11, Banco::Loja,
         {QStringLiteral("CREATE TABLE IF NOT EXISTS `copiaseguranca` (`dia` DATE NOT NULL, `inicio` DATETIME NULL, `fim` DATETIME NULL, "
                         "`maquina` VARCHAR(50) NULL, `arquivo` VARCHAR(200) NULL, `situacao` VARCHAR(15) NULL, `erro` VARCHAR(1000) NULL, "
                         "PRIMARY KEY (`dia`)) ENGINE=InnoDB DEFAULT CHARSET=latin1")}},
        // 12: what a cluster replicates: a primary key on every table (a column
        // the programs' own statements do not see), and InnoDB for the store's
        // stock snapshot (a MyISAM table's rows would stay on one node).
        {12, Banco::Principal, {}, chavesPrimarias},
        {12, Banco::Loja, {}, tabelasEmInnoDb},
        // 13: the named locks of a cluster, in each database its connection uses.
        {13, Banco::Principal, {kTabelaDeTravas}},
        {13, Banco::Loja, {kTabelaDeTravas}},
    };
    return lista;
}

QString nomeCitado(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

const QString kTabela = QStringLiteral("CREATE TABLE IF NOT EXISTS %1.`versaoesquema` (`versao` INT NOT NULL, `atualizado` DATETIME NULL, "
                                       "PRIMARY KEY (`versao`)) ENGINE=InnoDB DEFAULT CHARSET=latin1");

} // namespace

int VersaoDoEsquema(data::Connection &loja)
{
    const QVariant existe = loja.scalar(QStringLiteral("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                                       "AND TABLE_NAME = 'versaoesquema'"));
    if (!existe.isValid())
        return 0;
    return loja.scalar(QStringLiteral("SELECT COALESCE(MAX(versao), 0) FROM versaoesquema")).toInt();
}

int AtualizaEsquema(data::Connection &server, const QString &mainDb, const QString &storeDb)
{
    const QString loja = nomeCitado(storeDb);
    server.execute(kTabela.arg(loja));
    int versao = server.scalar(QStringLiteral("SELECT COALESCE(MAX(versao), 0) FROM %1.versaoesquema").arg(loja)).toInt();
    for (int alvo = versao + 1; alvo <= kVersaoEsquema; ++alvo) {
        for (const Passo &p : passos()) {
            if (p.versao != alvo)
                continue;
            server.execute(QStringLiteral("USE %1").arg(nomeCitado(p.banco == Banco::Principal ? mainDb : storeDb)));
            for (const QString &comando : p.comandos)
                server.execute(comando);
            if (p.acao)
                p.acao(server);
        }
        server.execute(QStringLiteral("INSERT INTO %1.versaoesquema (versao, atualizado) VALUES (:v, NOW())").arg(loja),
                       {{QStringLiteral("v"), alvo}});
        versao = alvo;
    }
    return versao;
}

QString MensagemEsquemaDesatualizado()
{
    return QStringLiteral("Banco de dados desatualizado: execute a atualização");
}
