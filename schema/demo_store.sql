-- Demo store: rows of the store database.

-- The recurring payables of the previous months were already generated.
INSERT INTO lancapagarfixa (data, hora, dataprocessamento, usuario)
SELECT DATE_FORMAT(CURDATE() - INTERVAL (m.seq + 1) MONTH, '%Y-%m-01'), '08:00:00', NOW(), 'GERENTE' FROM seq_0_to_3 m;

INSERT INTO gruposnaoimpresso (codigogrupo, grupo, dataprocessamento) VALUES (7, 'SERVICOS', NOW());

INSERT INTO relmemo (id, obs, dataprocessamento) VALUES (1, '', NOW());

-- Stock snapshots of the last three days.
INSERT INTO estoque (Codigoproduto, Quantidade, Data, Fechada, Hora)
SELECT p.seq + 1, 5 + (p.seq * 7 + d.seq) MOD 20, CURDATE() - INTERVAL (d.seq + 1) DAY, 'S', '22:00:00'
FROM seq_0_to_23 p CROSS JOIN seq_0_to_2 d;
