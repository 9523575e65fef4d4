-- Demo store: rows of the store database.

-- The recurring payables of the previous months were already generated.
INSERT INTO lancapagarfixa (data, hora, dataprocessamento, usuario)
SELECT DATE_FORMAT(CURDATE() - INTERVAL (m.seq + 1) MONTH, '%Y-%m-01'), '08:00:00', NOW(), 'GERENTE' FROM seq_0_to_3 m;

INSERT INTO gruposnaoimpresso (codigogrupo, grupo, dataprocessamento) VALUES (7, 'SERVICOS', NOW());

INSERT INTO relmemo (id, obs, dataprocessamento) VALUES (1, '', NOW());

-- Stock snapshots of the last three days, in the table the demo's Admin.ini names
-- (TABELAESTOQUE=estoquefechamento), with the stock closing's record of each day.
CREATE TABLE IF NOT EXISTS `estoquefechamento` (
  `Controle` INT(11) NOT NULL AUTO_INCREMENT,
  `Codigoproduto` DOUBLE NULL DEFAULT NULL,
  `Quantidade` DOUBLE NULL DEFAULT NULL,
  `Data` DATE NULL DEFAULT NULL,
  `Fechada` VARCHAR(3) NULL DEFAULT NULL,
  `Hora` TIME NULL DEFAULT NULL,
  `descricao` VARCHAR(100) NULL DEFAULT NULL,
  `produto` VARCHAR(100) NULL DEFAULT NULL,
  `codigofilial` FLOAT NULL DEFAULT NULL,
  `custo` DECIMAL(10,2) NULL DEFAULT NULL,
  `preco` DECIMAL(10,2) NULL DEFAULT NULL,
  `ncm` VARCHAR(10) NULL DEFAULT NULL,
  `cest` VARCHAR(10) NULL DEFAULT NULL,
  PRIMARY KEY (`Controle`),
  KEY `ix_data_produto` (`Data`, `Codigoproduto`),
  KEY `ix_produto_data` (`Codigoproduto`, `Data`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

INSERT INTO estoquefechamento (Codigoproduto, Quantidade, Data, Fechada, Hora)
SELECT p.seq + 1, 5 + (p.seq * 7 + d.seq) MOD 20, CURDATE() - INTERVAL (d.seq + 1) DAY, 'S', '07:30:00'
FROM seq_0_to_23 p CROSS JOIN seq_0_to_2 d;

INSERT INTO fechamentoestoque (dia, inicio, fim, produtos, maquina, situacao)
SELECT CURDATE() - INTERVAL (d.seq + 1) DAY, (CURDATE() - INTERVAL (d.seq + 1) DAY) + INTERVAL 450 MINUTE,
       (CURDATE() - INTERVAL (d.seq + 1) DAY) + INTERVAL 451 MINUTE, 24, 'BALCAO', 'FECHADO'
FROM seq_0_to_2 d;
