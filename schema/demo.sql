-- Demo store: registers and a few months of movements, dated relative to the
-- day the demo is loaded so that every report and chart has something to show.
-- Users (setup_i) are written by the set-up program with the scrambling routine.

INSERT INTO configuracao (Controle, Nome, Endereco, Bairro, Cidade, Estado, Cep, Tel1, Tel2, Fax, Email, Setor,
  Cpf, Cnpj, Insc, Email02, NomeResponsavel, nomefantasia, simplesnacional) VALUES
(1, 'OTICA E FOTO VISAO CLARA', 'RUA BARAO DE JAGUARA, 1020', 'CENTRO', 'CAMPINAS', 'SP', '13015002',
 '(19)3232-4545', '(19)3232-4546', '', 'contato@visaoclara.com.br', 'OTICA E FOTOGRAFIA',
 '', '11.222.434/0001-52', '244.123.456.119', '', 'MARIA HELENA COSTA', 'VISAO CLARA', 1);

INSERT INTO filial (Codigofilial, Nomefilial, Obs) VALUES
(1, 'LOJA CENTRO', 'Matriz'), (2, 'LOJA SHOPPING', 'Filial do shopping');

-- Shifts covering the whole day ("HH:NN", compared as text).
INSERT INTO turno (controle, descricao, horaabertura, horafechamento) VALUES
(1, 'MANHA', '00:00', '12:59'), (2, 'TARDE', '13:00', '18:59'), (3, 'NOITE', '19:00', '23:59');

INSERT INTO funcionario (CodigoFuncionario, NomeFuncionario, Endereco, Bairro, Cidade, Estado, Cep, Ativo, senha,
  CodigoFilial, Filial, Cpf, Tel1, Datanasc, Dataadmissao, Cargo, Setor, Salario, Comissao, Sexo, nomefilial, apelido) VALUES
(1, 'ANA PAULA RIBEIRO', 'RUA DOS ANDRADAS, 120', 'CENTRO', 'CAMPINAS', 'SP', '13015-000', 'S', '1111', 1, 'LOJA CENTRO',
 '123.463.919-05', '(19)99876-1001', '1990-04-12', '2018-03-01', 'VENDEDORA', 'VENDAS', 2200, 3, 'F', 'LOJA CENTRO', 'ANA'),
(2, 'CARLOS EDUARDO SOUZA', 'AV. JOHN BOYD DUNLOP, 450', 'JD. IPAUSSURAMA', 'CAMPINAS', 'SP', '13060-000', 'S', '2222', 1, 'LOJA CENTRO',
 '123.471.838-34', '(19)99876-1002', '1985-09-30', '2016-07-15', 'OPTICO', 'LABORATORIO', 2800, 2, 'M', 'LOJA CENTRO', 'CADU'),
(3, 'JULIANA MENDES', 'RUA CONCEICAO, 77', 'CAMBUI', 'CAMPINAS', 'SP', '13010-000', 'S', '3333', 1, 'LOJA CENTRO',
 '123.479.757-73', '(19)99876-1003', '1995-01-22', '2021-02-01', 'CAIXA', 'CAIXA', 2000, 1, 'F', 'LOJA CENTRO', 'JU'),
(4, 'ROBERTO ALVES LIMA', 'RUA BARRETO LEME, 300', 'CENTRO', 'CAMPINAS', 'SP', '13010-200', 'S', '4444', 2, 'LOJA SHOPPING',
 '123.487.676-00', '(19)99876-1004', '1988-11-05', '2019-08-10', 'VENDEDOR', 'VENDAS', 2200, 3, 'M', 'LOJA SHOPPING', 'BETO'),
(5, 'MARIA HELENA COSTA', 'RUA CORONEL QUIRINO, 900', 'CAMBUI', 'CAMPINAS', 'SP', '13025-000', 'S', '5555', 1, 'LOJA CENTRO',
 '123.495.595-48', '(19)99876-1005', '1975-06-18', '2010-01-04', 'GERENTE', 'GERENCIA', 5200, 0, 'F', 'LOJA CENTRO', 'MARIA');

INSERT INTO grupo (CodigoGrupo, Descricao, relatorios, cfop, ncm, cest, csosn, cst, desconto, dataprocessamento) VALUES
(1, 'ARMACOES', 'S', '5102', '90031100', '', '102', '000', 0, NOW()),
(2, 'LENTES OFTALMICAS', 'S', '5102', '90015000', '', '102', '000', 0, NOW()),
(3, 'OCULOS DE SOL', 'S', '5102', '90041000', '', '102', '000', 0, NOW()),
(4, 'LENTES DE CONTATO', 'S', '5102', '90013000', '', '102', '000', 0, NOW()),
(5, 'FOTOGRAFIA', 'S', '5405', '90065900', '', '500', '060', 0, NOW()),
(6, 'ACESSORIOS', 'S', '5102', '42029200', '', '102', '000', 0, NOW()),
(7, 'SERVICOS', 'N', '5933', '', '', '', '', 0, NOW());

INSERT INTO subgrupo (Controle, CodigoSubGrupo, DescricaoSubGrupo) VALUES
(1, 1, 'ACETATO'), (2, 2, 'METAL'), (3, 3, 'MONOFOCAL'), (4, 4, 'MULTIFOCAL'), (5, 5, 'CAMERAS'), (6, 6, 'REVELACAO E IMPRESSAO');

INSERT INTO grife (CodigoGrife, DescricaoGrife) VALUES
(1, 'VISTA NOBRE'), (2, 'SOLARIS'), (3, 'CRISTAL ART'), (4, 'LUMEN OPTICAL');

INSERT INTO contagerencial (codigogerencial, Gerencial) VALUES
(1, 'MERCADORIAS PARA REVENDA'), (2, 'ALUGUEL'), (3, 'DESPESAS ADMINISTRATIVAS'), (4, 'SERVICOS DE LABORATORIO'), (5, 'IMPOSTOS');

INSERT INTO tipos (CODIGOTIPO, DESCTIPO) VALUES
(1, 'COMPRA DE MERCADORIA'), (2, 'DESPESA FIXA'), (3, 'DESPESA VARIAVEL'), (4, 'IMPOSTO');

INSERT INTO fornecedor (CodigoFornecedor, Controle, Nome, nomefan, Cgc, Cgccpf, ie, Endereco, Numero, Bairro, Cidade, Estado, Cep,
  Telefone1, email, contato, CodigoSubGrupo, DescricaoSubgrupo, codigogerencial, gerencial, Tipos, valor, diavenc, ativo, dataproc,
  CodigoCidade, TipoContribuinte) VALUES
(1, 1, 'LUMEN DISTRIBUIDORA OPTICA LTDA', 'LUMEN OPTICAL', '11.222.535/0001-23', '11.222.535/0001-23', '111222333444',
 'RUA VERGUEIRO', '1500', 'PARAISO', 'SAO PAULO', 'SP', '04101000', '(11)3333-1000', 'vendas@lumen.com.br', 'FERNANDO',
 2, 'METAL', 1, 'MERCADORIAS PARA REVENDA', 'COMPRA DE MERCADORIA', 0, '', 'S', NOW(), 3550308, 1),
(2, 2, 'LABORATORIO OPTICO PRECISAO LTDA', 'LAB PRECISAO', '11.222.636/0001-02', '11.222.636/0001-02', '222333444555',
 'AV. ANDRADE NEVES', '800', 'CENTRO', 'CAMPINAS', 'SP', '13013000', '(19)3234-2000', 'lab@precisao.com.br', 'SILVIA',
 3, 'MONOFOCAL', 4, 'SERVICOS DE LABORATORIO', 'COMPRA DE MERCADORIA', 0, '', 'S', NOW(), 3509502, 1),
(3, 3, 'FOTOTECH COMERCIO DE EQUIPAMENTOS LTDA', 'FOTOTECH', '11.222.737/0001-75', '11.222.737/0001-75', '333444555666',
 'RUA AUGUSTA', '2100', 'CERQUEIRA CESAR', 'SAO PAULO', 'SP', '01412000', '(11)3333-3000', 'comercial@fototech.com.br', 'RICARDO',
 5, 'CAMERAS', 1, 'MERCADORIAS PARA REVENDA', 'COMPRA DE MERCADORIA', 0, '', 'S', NOW(), 3550308, 1),
(4, 4, 'SOLARIS IMPORTADORA LTDA', 'SOLARIS', '11.222.838/0001-46', '11.222.838/0001-46', '444555666777',
 'AV. PAULISTA', '1000', 'BELA VISTA', 'SAO PAULO', 'SP', '01310100', '(11)3333-4000', 'pedidos@solaris.com.br', 'PATRICIA',
 1, 'ACETATO', 1, 'MERCADORIAS PARA REVENDA', 'COMPRA DE MERCADORIA', 0, '', 'S', NOW(), 3550308, 1),
(5, 5, 'IMOBILIARIA PARQUE CAMPINAS LTDA', 'IMOB PARQUE', '11.222.939/0001-17', '11.222.939/0001-17', '',
 'RUA DR. QUIRINO', '500', 'CENTRO', 'CAMPINAS', 'SP', '13015080', '(19)3231-5000', 'financeiro@imobparque.com.br', 'JORGE',
 0, '', 2, 'ALUGUEL', 'DESPESA FIXA', 1850.00, '10', 'S', NOW(), 3509502, 1);

INSERT INTO produto (controle, CodigoProduto, CodigoAntigo, Descricao, Referencia, CodigoFornecedor, NomeFornecedor, Fornecedor,
  CodigoGrupo, Descricaogrupo, Grupo, CodigoSubGrupo, DescricaosubGrupo, CodigoGrife, DescricaoGrife,
  Estminimo, QtMinima, PrecoCusto, PrecoCompra, bPercIPItPrd, bPercICMStPrd, bPercFretetPrd, bPercDivtPrd, Fator,
  PrecoVenda, Preco, PrecoVista, descprazovista, Quantidade, quantidadenaofiscal, codbarra, un, UNIDADE,
  ncm, cst, cfop, cson, cest, OrigemMercadoria, CSTICMS, CSOSNICMS, pis, cofins, IPI, codalq, desalq,
  TIPO, TipoProduto, ativo, enviarfiscal, datalancamento, Data) VALUES
(1, 1, '1', 'ARMACAO ACETATO PRETA VN-101', 'VN-101', 1, 'LUMEN DISTRIBUIDORA OPTICA LTDA', 'LUMEN DISTRIBUIDORA OPTICA LTDA', 1, 'ARMACOES', 'ARMACOES', 1, 'ACETATO', 1, 'VISTA NOBRE', 3, 3, 85.00, 80.00, 0, 18, 2, 5, 120, 199.90, 189.90, 189.90, 5, 14, 0, '7891234500014', 'UN', 'UN', '90031100', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(2, 2, '2', 'ARMACAO METAL DOURADA VN-205', 'VN-205', 1, 'LUMEN DISTRIBUIDORA OPTICA LTDA', 'LUMEN DISTRIBUIDORA OPTICA LTDA', 1, 'ARMACOES', 'ARMACOES', 2, 'METAL', 1, 'VISTA NOBRE', 3, 3, 110.00, 105.00, 0, 18, 2, 5, 110, 249.90, 237.40, 237.40, 5, 9, 0, '7891234500021', 'UN', 'UN', '90031910', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(3, 3, '3', 'ARMACAO INFANTIL FLEX AZUL CA-12', 'CA-12', 1, 'LUMEN DISTRIBUIDORA OPTICA LTDA', 'LUMEN DISTRIBUIDORA OPTICA LTDA', 1, 'ARMACOES', 'ARMACOES', 1, 'ACETATO', 3, 'CRISTAL ART', 2, 2, 60.00, 58.00, 0, 18, 2, 5, 115, 139.90, 132.90, 132.90, 5, 1, 0, '7891234500038', 'UN', 'UN', '90031100', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 180 DAY, CURDATE() - INTERVAL 180 DAY),
(4, 4, '4', 'ARMACAO TITANIO LEVE LO-330', 'LO-330', 1, 'LUMEN DISTRIBUIDORA OPTICA LTDA', 'LUMEN DISTRIBUIDORA OPTICA LTDA', 1, 'ARMACOES', 'ARMACOES', 2, 'METAL', 4, 'LUMEN OPTICAL', 2, 2, 240.00, 230.00, 0, 18, 2, 5, 100, 499.00, 474.05, 474.05, 5, 6, 0, '7891234500045', 'UN', 'UN', '90031910', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 150 DAY, CURDATE() - INTERVAL 150 DAY),
(5, 5, '5', 'LENTE MONOFOCAL CR-39 1.50 PAR', 'MF-150', 2, 'LABORATORIO OPTICO PRECISAO LTDA', 'LABORATORIO OPTICO PRECISAO LTDA', 2, 'LENTES OFTALMICAS', 'LENTES OFTALMICAS', 3, 'MONOFOCAL', 0, '', 10, 10, 45.00, 45.00, 0, 18, 0, 5, 200, 150.00, 142.50, 142.50, 5, 40, 0, '7891234500052', 'PAR', 'PA', '90015000', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(6, 6, '6', 'LENTE MONOFOCAL ANTIRREFLEXO 1.56 PAR', 'MF-156AR', 2, 'LABORATORIO OPTICO PRECISAO LTDA', 'LABORATORIO OPTICO PRECISAO LTDA', 2, 'LENTES OFTALMICAS', 'LENTES OFTALMICAS', 3, 'MONOFOCAL', 0, '', 10, 10, 90.00, 90.00, 0, 18, 0, 5, 180, 260.00, 247.00, 247.00, 5, 25, 0, '7891234500069', 'PAR', 'PA', '90015000', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(7, 7, '7', 'LENTE MULTIFOCAL DIGITAL 1.67 PAR', 'MLT-167', 2, 'LABORATORIO OPTICO PRECISAO LTDA', 'LABORATORIO OPTICO PRECISAO LTDA', 2, 'LENTES OFTALMICAS', 'LENTES OFTALMICAS', 4, 'MULTIFOCAL', 0, '', 4, 4, 380.00, 380.00, 0, 18, 0, 5, 150, 950.00, 902.50, 902.50, 5, 8, 0, '7891234500076', 'PAR', 'PA', '90015000', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(8, 8, '8', 'LENTE FOTOSSENSIVEL CINZA 1.56 PAR', 'FS-156', 2, 'LABORATORIO OPTICO PRECISAO LTDA', 'LABORATORIO OPTICO PRECISAO LTDA', 2, 'LENTES OFTALMICAS', 'LENTES OFTALMICAS', 3, 'MONOFOCAL', 0, '', 4, 4, 150.00, 150.00, 0, 18, 0, 5, 160, 390.00, 370.50, 370.50, 5, 2, 0, '7891234500083', 'PAR', 'PA', '90015000', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 120 DAY, CURDATE() - INTERVAL 120 DAY),
(9, 9, '9', 'OCULOS DE SOL AVIADOR POLARIZADO SL-01', 'SL-01', 4, 'SOLARIS IMPORTADORA LTDA', 'SOLARIS IMPORTADORA LTDA', 3, 'OCULOS DE SOL', 'OCULOS DE SOL', 2, 'METAL', 2, 'SOLARIS', 2, 2, 130.00, 125.00, 0, 18, 2, 5, 130, 299.00, 284.05, 284.05, 5, 7, 0, '7891234500090', 'UN', 'UN', '90041000', '100', '5102', '102', '', '1', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(10, 10, '10', 'OCULOS DE SOL GATINHO TARTARUGA SL-14', 'SL-14', 4, 'SOLARIS IMPORTADORA LTDA', 'SOLARIS IMPORTADORA LTDA', 3, 'OCULOS DE SOL', 'OCULOS DE SOL', 1, 'ACETATO', 2, 'SOLARIS', 2, 2, 95.00, 90.00, 0, 18, 2, 5, 140, 229.00, 217.55, 217.55, 5, 11, 0, '7891234500106', 'UN', 'UN', '90041000', '100', '5102', '102', '', '1', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(11, 11, '11', 'OCULOS DE SOL ESPORTIVO SL-22', 'SL-22', 4, 'SOLARIS IMPORTADORA LTDA', 'SOLARIS IMPORTADORA LTDA', 3, 'OCULOS DE SOL', 'OCULOS DE SOL', 1, 'ACETATO', 2, 'SOLARIS', 3, 3, 70.00, 68.00, 0, 18, 2, 5, 130, 159.00, 151.05, 151.05, 5, 1, 0, '7891234500113', 'UN', 'UN', '90041000', '100', '5102', '102', '', '1', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 90 DAY, CURDATE() - INTERVAL 90 DAY),
(12, 12, '12', 'LENTE DE CONTATO MENSAL CX 6', 'LC-M6', 1, 'LUMEN DISTRIBUIDORA OPTICA LTDA', 'LUMEN DISTRIBUIDORA OPTICA LTDA', 4, 'LENTES DE CONTATO', 'LENTES DE CONTATO', 0, '', 0, '', 6, 6, 55.00, 55.00, 0, 18, 0, 5, 100, 120.00, 114.00, 114.00, 5, 20, 0, '7891234500120', 'CX', 'CX', '90013000', '000', '5102', '102', '', '2', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(13, 13, '13', 'LENTE DE CONTATO COLORIDA ANUAL PAR', 'LC-COL', 1, 'LUMEN DISTRIBUIDORA OPTICA LTDA', 'LUMEN DISTRIBUIDORA OPTICA LTDA', 4, 'LENTES DE CONTATO', 'LENTES DE CONTATO', 0, '', 0, '', 4, 4, 70.00, 70.00, 0, 18, 0, 5, 110, 160.00, 152.00, 152.00, 5, 3, 0, '7891234500137', 'PAR', 'PA', '90013000', '000', '5102', '102', '', '2', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(14, 14, '14', 'CAMERA DIGITAL COMPACTA 20MP', 'CD-20', 3, 'FOTOTECH COMERCIO DE EQUIPAMENTOS LTDA', 'FOTOTECH COMERCIO DE EQUIPAMENTOS LTDA', 5, 'FOTOGRAFIA', 'FOTOGRAFIA', 5, 'CAMERAS', 0, '', 1, 1, 620.00, 600.00, 0, 0, 2, 5, 60, 1099.00, 1044.05, 1044.05, 5, 3, 0, '7891234500144', 'UN', 'UN', '85258029', '060', '5405', '500', '2106500', '0', '60', '500', '04', '04', '', 'FF', 0, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(15, 15, '15', 'CAMERA INSTANTANEA COLORIDA', 'CI-09', 3, 'FOTOTECH COMERCIO DE EQUIPAMENTOS LTDA', 'FOTOTECH COMERCIO DE EQUIPAMENTOS LTDA', 5, 'FOTOGRAFIA', 'FOTOGRAFIA', 5, 'CAMERAS', 0, '', 2, 2, 310.00, 300.00, 0, 0, 2, 5, 70, 549.00, 521.55, 521.55, 5, 4, 0, '7891234500151', 'UN', 'UN', '90064000', '060', '5405', '500', '2107500', '0', '60', '500', '04', '04', '', 'FF', 0, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(16, 16, '16', 'CARTAO DE MEMORIA 64GB', 'CM-64', 3, 'FOTOTECH COMERCIO DE EQUIPAMENTOS LTDA', 'FOTOTECH COMERCIO DE EQUIPAMENTOS LTDA', 5, 'FOTOGRAFIA', 'FOTOGRAFIA', 5, 'CAMERAS', 0, '', 5, 5, 38.00, 36.00, 0, 0, 2, 5, 110, 79.90, 75.90, 75.90, 5, 18, 0, '7891234500168', 'UN', 'UN', '85235110', '060', '5405', '500', '2106200', '0', '60', '500', '04', '04', '', 'FF', 0, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(17, 17, '17', 'FILME INSTANTANEO 10 POSES', 'FI-10', 3, 'FOTOTECH COMERCIO DE EQUIPAMENTOS LTDA', 'FOTOTECH COMERCIO DE EQUIPAMENTOS LTDA', 5, 'FOTOGRAFIA', 'FOTOGRAFIA', 6, 'REVELACAO E IMPRESSAO', 0, '', 10, 10, 42.00, 40.00, 0, 18, 2, 5, 80, 75.00, 71.25, 71.25, 5, 6, 0, '7891234500175', 'CX', 'CX', '37040000', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(18, 18, '18', 'PORTA-RETRATO MADEIRA 15X21', 'PR-1521', 3, 'FOTOTECH COMERCIO DE EQUIPAMENTOS LTDA', 'FOTOTECH COMERCIO DE EQUIPAMENTOS LTDA', 5, 'FOTOGRAFIA', 'FOTOGRAFIA', 6, 'REVELACAO E IMPRESSAO', 0, '', 5, 5, 14.00, 13.50, 0, 18, 2, 5, 150, 34.90, 33.15, 33.15, 5, 25, 0, '7891234500182', 'UN', 'UN', '44140000', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(19, 19, '19', 'ESTOJO RIGIDO PARA OCULOS', 'EST-01', 1, 'LUMEN DISTRIBUIDORA OPTICA LTDA', 'LUMEN DISTRIBUIDORA OPTICA LTDA', 6, 'ACESSORIOS', 'ACESSORIOS', 0, '', 0, '', 10, 10, 6.50, 6.00, 0, 18, 2, 5, 200, 19.90, 18.90, 18.90, 5, 60, 0, '7891234500199', 'UN', 'UN', '42029200', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(20, 20, '20', 'FLANELA DE MICROFIBRA', 'FL-01', 1, 'LUMEN DISTRIBUIDORA OPTICA LTDA', 'LUMEN DISTRIBUIDORA OPTICA LTDA', 6, 'ACESSORIOS', 'ACESSORIOS', 0, '', 0, '', 20, 20, 1.80, 1.70, 0, 18, 2, 5, 300, 7.90, 7.50, 7.50, 5, 150, 0, '7891234500205', 'UN', 'UN', '63079090', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(21, 21, '21', 'CORDAO PARA OCULOS SILICONE', 'CRD-02', 1, 'LUMEN DISTRIBUIDORA OPTICA LTDA', 'LUMEN DISTRIBUIDORA OPTICA LTDA', 6, 'ACESSORIOS', 'ACESSORIOS', 0, '', 0, '', 10, 10, 3.20, 3.00, 0, 18, 2, 5, 250, 14.90, 14.15, 14.15, 5, 4, 0, '7891234500212', 'UN', 'UN', '39269090', '000', '5102', '102', '', '0', '0', '102', '49', '49', '', '01', 18, 'F', 'F', 'S', 'S', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(22, 22, '22', 'REVELACAO DE FOTO 10X15', 'SRV-REV', 0, '', '', 7, 'SERVICOS', 'SERVICOS', 6, 'REVELACAO E IMPRESSAO', 0, '', 0, 0, 0.35, 0.35, 0, 0, 0, 0, 300, 1.50, 1.50, 1.50, 0, 0, 0, '7891234500229', 'UN', 'UN', '', '', '5933', '', '', '0', '', '', '', '', '', 'NN', 0, 'N', 'N', 'S', 'N', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(23, 23, '23', 'AJUSTE E SOLDA DE ARMACAO', 'SRV-SOL', 0, '', '', 7, 'SERVICOS', 'SERVICOS', 0, '', 0, '', 0, 0, 5.00, 5.00, 0, 0, 0, 0, 500, 30.00, 30.00, 30.00, 0, 0, 0, '7891234500236', 'UN', 'UN', '', '', '5933', '', '', '0', '', '', '', '', '', 'NN', 0, 'N', 'N', 'S', 'N', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY),
(24, 24, '24', 'FOTO 3X4 (6 UNIDADES)', 'SRV-3X4', 0, '', '', 7, 'SERVICOS', 'SERVICOS', 6, 'REVELACAO E IMPRESSAO', 0, '', 0, 0, 2.00, 2.00, 0, 0, 0, 0, 650, 15.00, 15.00, 15.00, 0, 0, 0, '7891234500243', 'UN', 'UN', '', '', '5933', '', '', '0', '', '', '', '', '', 'NN', 0, 'N', 'N', 'S', 'N', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY);
-- Products keep the rate's value (as the rate look-up writes it), not its code.
UPDATE produto p JOIN tabela t ON t.codalq = p.codalq SET p.codalq = t.desalq;

-- The register's options: fiscal sending as the sale programs flag it, no scale.
UPDATE produto SET enviafiscal = enviarfiscal, balanca = 'N';

INSERT INTO cliente (Contador, Codigocliente, Nome, apelido, Datanasc, Dia, Mes, Ano, Cadastro, DtPrimeiraCompra, Datacompra, Cpf, Cgc, Rg,
  Endereco, Numero, Complemento, Bairro, Cidade, Estado, Cep, codigocidade, Tel1, Tel2, Email, Estcivil, Sexo, Negativado,
  limitecompra, codigofilial, TipoContribuinte, IE) VALUES
(1, 1, 'JOSE CARLOS PEREIRA', 'ZECA', '1962-03-14', '14', '03', '1962', CURDATE() - INTERVAL 400 DAY, CURDATE() - INTERVAL 400 DAY, CURDATE() - INTERVAL 3 DAY, '123.503.514-08', '', '22.345.678-9', 'RUA BENJAMIN CONSTANT', '1200', 'APTO 31', 'CENTRO', 'CAMPINAS', 'SP', '13010-141', 3509502, '(19)3231-1001', '(19)99811-1001', 'jose.pereira@email.com', 'C', 'M', 'A', 2000, 1, 9, ''),
(2, 2, 'MARIANA OLIVEIRA SANTOS', 'MARI', '1988-07-02', '02', '07', '1988', CURDATE() - INTERVAL 380 DAY, CURDATE() - INTERVAL 380 DAY, CURDATE() - INTERVAL 5 DAY, '123.511.433-37', '', '33.456.789-0', 'AV. NORTE SUL', '450', '', 'CAMBUI', 'CAMPINAS', 'SP', '13025-010', 3509502, '(19)3231-1002', '(19)99811-1002', 'mariana.santos@email.com', 'S', 'F', 'A', 1500, 1, 9, ''),
(3, 3, 'ANTONIO FERREIRA GOMES', '', '1955-12-20', '20', '12', '1955', CURDATE() - INTERVAL 350 DAY, CURDATE() - INTERVAL 350 DAY, CURDATE() - INTERVAL 10 DAY, '123.519.352-76', '', '44.567.890-1', 'RUA CULTO A CIENCIA', '88', '', 'BOTAFOGO', 'CAMPINAS', 'SP', '13020-060', 3509502, '(19)3231-1003', '', '', 'C', 'M', 'A', 1000, 1, 9, ''),
(4, 4, 'LUCIANA BARBOSA', 'LU', '1979-05-09', '09', '05', '1979', CURDATE() - INTERVAL 300 DAY, CURDATE() - INTERVAL 300 DAY, CURDATE() - INTERVAL 12 DAY, '123.527.271-03', '', '55.678.901-2', 'RUA MAJOR SOLON', '321', 'CASA 2', 'CAMBUI', 'CAMPINAS', 'SP', '13024-090', 3509502, '(19)3231-1004', '(19)99811-1004', 'luciana.b@email.com', 'C', 'F', 'A', 1800, 1, 9, ''),
(5, 5, 'PEDRO HENRIQUE ALMEIDA', 'PH', '2001-10-27', '27', '10', '2001', CURDATE() - INTERVAL 250 DAY, CURDATE() - INTERVAL 250 DAY, CURDATE() - INTERVAL 20 DAY, '123.535.190-40', '', '66.789.012-3', 'AV. BRASIL', '2000', 'BLOCO B', 'JD. GUANABARA', 'CAMPINAS', 'SP', '13073-001', 3509502, '', '(19)99811-1005', 'pedro.almeida@email.com', 'S', 'M', 'A', 800, 1, 9, ''),
(6, 6, 'TEREZA CRISTINA LOPES', '', '1949-01-15', '15', '01', '1949', CURDATE() - INTERVAL 240 DAY, CURDATE() - INTERVAL 240 DAY, CURDATE() - INTERVAL 30 DAY, '123.543.109-60', '', '77.890.123-4', 'RUA PADRE VIEIRA', '77', '', 'CENTRO', 'CAMPINAS', 'SP', '13015-300', 3509502, '(19)3231-1006', '', '', 'O', 'F', 'A', 1200, 1, 9, ''),
(7, 7, 'RAFAEL NUNES CARDOSO', '', '1993-08-19', '19', '08', '1993', CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 200 DAY, CURDATE() - INTERVAL 2 DAY, '123.551.028-05', '', '88.901.234-5', 'RUA DOS BANDEIRANTES', '950', '', 'CAMBUI', 'CAMPINAS', 'SP', '13024-010', 3509502, '', '(19)99811-1007', 'rafael.cardoso@email.com', 'C', 'M', 'A', 1500, 1, 9, ''),
(8, 8, 'BEATRIZ MOREIRA DIAS', 'BIA', '2010-04-03', '03', '04', '2010', CURDATE() - INTERVAL 180 DAY, CURDATE() - INTERVAL 180 DAY, CURDATE() - INTERVAL 40 DAY, '123.558.947-10', '', '', 'RUA ALECRINS', '140', '', 'CAMBUI', 'CAMPINAS', 'SP', '13024-411', 3509502, '(19)3231-1008', '', '', 'S', 'F', 'A', 500, 2, 9, ''),
(9, 9, 'FRANCISCO DAS CHAGAS SILVA', 'CHICO', '1970-11-11', '11', '11', '1970', CURDATE() - INTERVAL 150 DAY, CURDATE() - INTERVAL 150 DAY, CURDATE() - INTERVAL 7 DAY, '123.566.866-57', '', '99.012.345-6', 'RUA GUILHERME DA SILVA', '60', '', 'CAMBUI', 'CAMPINAS', 'SP', '13025-020', 3509502, '(19)3231-1009', '(19)99811-1009', '', 'C', 'M', 'A', 1000, 2, 9, ''),
(10, 10, 'CAMILA RODRIGUES PINTO', '', '1985-02-28', '28', '02', '1985', CURDATE() - INTERVAL 120 DAY, CURDATE() - INTERVAL 120 DAY, CURDATE() - INTERVAL 1 DAY, '123.463.919-05', '', '10.123.456-7', 'AV. JULIO DE MESQUITA', '700', 'APTO 82', 'CAMBUI', 'CAMPINAS', 'SP', '13025-061', 3509502, '', '(19)99811-1010', 'camila.pinto@email.com', 'C', 'F', 'N', 0, 2, 9, ''),
(11, 11, 'COLEGIO TECNICO ALVORADA LTDA', 'COLEGIO ALVORADA', '1998-03-01', '01', '03', '1998', CURDATE() - INTERVAL 300 DAY, CURDATE() - INTERVAL 300 DAY, CURDATE() - INTERVAL 15 DAY, '', '11.223.040/0001-19', '', 'RUA DR. EMILIO RIBAS', '1500', '', 'CAMBUI', 'CAMPINAS', 'SP', '13025-141', 3509502, '(19)3231-1011', '', 'compras@alvorada.edu.br', '', '', 'A', 5000, 1, 1, '244555666777'),
(12, 12, 'STUDIO FOTOGRAFICO LUZ E COR ME', 'STUDIO LUZ E COR', '2012-06-10', '10', '06', '2012', CURDATE() - INTERVAL 260 DAY, CURDATE() - INTERVAL 260 DAY, CURDATE() - INTERVAL 6 DAY, '', '11.223.141/0001-90', '', 'RUA BARATA RIBEIRO', '45', 'SALA 3', 'VILA ITAPURA', 'CAMPINAS', 'SP', '13023-030', 3509502, '(19)3231-1012', '', 'contato@luzecor.com.br', '', '', 'A', 3000, 1, 1, '244666777888');

INSERT INTO dependente (CodigoDependente, CodigoCliente, NomeCliente, NomeDependente, Endereco, Bairro, Cidade, Estado, Cep, DataNascimento, Dia, Mes, Ano) VALUES
(1, 1, 'JOSE CARLOS PEREIRA', 'LUCAS PEREIRA', 'RUA BENJAMIN CONSTANT, 1200', 'CENTRO', 'CAMPINAS', 'SP', '13010-141', '2012-09-01', '01', '09', '2012'),
(2, 4, 'LUCIANA BARBOSA', 'GABRIEL BARBOSA', 'RUA MAJOR SOLON, 321', 'CAMBUI', 'CAMPINAS', 'SP', '13024-090', '2015-03-22', '22', '03', '2015'),
(3, 4, 'LUCIANA BARBOSA', 'ALICE BARBOSA', 'RUA MAJOR SOLON, 321', 'CAMBUI', 'CAMPINAS', 'SP', '13024-090', '2018-12-05', '05', '12', '2018');

INSERT INTO tipocartao (CodigoCartao, NomeCartao, CodigoFiscal, NomeFiscal) VALUES
(1, 'CREDITO BANDEIRA A', 3, 'CARTAO DE CREDITO'), (2, 'DEBITO BANDEIRA A', 4, 'CARTAO DE DEBITO'),
(3, 'CREDITO BANDEIRA B', 3, 'CARTAO DE CREDITO'), (4, 'DEBITO BANDEIRA B', 4, 'CARTAO DE DEBITO');

INSERT INTO parcela (CodigoParcela, Descparcela, Quantidade, Entrada, Aplicacao, Especie, tipo, codigotipo, percentual, Banco,
  codigoaplicacao, dias, CodigoFiscal, TipoJuros, JurosMensal, JurosAM) VALUES
(1, 'VENDA À VISTA', 0, 'S', 'DINHEIRO', 'DINHEIRO', '', 0, 0, '', 5, 0, 1, 'S', 0, 0),
(2, '3X SEM ENTRADA', 3, 'N', 'CREDIARIO', 'BOLETO', '', 0, 0, '', 4, 30, 5, 'S', 0, 0),
(3, '1+2 COM ENTRADA', 2, 'S', 'CREDIARIO', 'BOLETO', '', 0, 0, '', 4, 30, 5, 'S', 0, 0),
(4, 'CHEQUE 30/60', 2, 'N', 'CHEQUE', 'CHEQUE', '', 0, 0, '', 1, 30, 2, 'S', 0, 0),
(5, 'CARTAO CREDITO 3X', 3, 'N', 'CARTÃO CREDITO', 'CARTÃO', 'CREDITO BANDEIRA A', 1, 3.5, 'BANCO DO CENTRO', 2, 30, 3, 'S', 0, 0);

INSERT INTO conta (codigoconta, banco, agencia, conta, valor, cartao, nomecartao, codigocartao) VALUES
(1, 'BANCO DO CENTRO', '1234', '56789-0', 18500.00, '', '', 0),
(2, 'BANCO COOPERATIVO', '0101', '22334-5', 6200.00, 'CREDITO BANDEIRA A', 'CREDITO BAND A', 1);

-- Sales of the last 120 days (three a day, none on Sundays), numbered 1001 on.
INSERT INTO saida (Codigonota, CodigoFuncionario, CodigoFunc01, Data, Fechada, Tipo, CodigoFilial, filial, Codigocliente, Cliente, Tel1,
  Codigoparcela, Descparcela, Condicao, Aplicacao, especie, Quantidade, hora, Horafim, turno, usuario, NFCancelada, nfce, chave, horanfce,
  tiponotaFiscal, Pago, Lancado, Desconto, Valor, Total, Valorpg, DataVenc, Codigocartao, Nomecartao)
SELECT 1001 + s.seq * 3 + n.seq,
       1 + (s.seq + n.seq) MOD 4, 1 + (s.seq + n.seq) MOD 4,
       CURDATE() - INTERVAL (s.seq + 1) DAY, 1, 'S', c.codigofilial, IF(c.codigofilial = 2, 'LOJA SHOPPING', 'LOJA CENTRO'),
       c.Codigocliente, c.Nome, c.Tel1,
       p.CodigoParcela, p.Descparcela, p.Descparcela, p.Aplicacao, p.Especie, p.Quantidade,
       CONCAT(LPAD(9 + n.seq * 3, 2, '0'), ':', LPAD((s.seq * 7) MOD 60, 2, '0'), ':00'),
       CONCAT(LPAD(9 + n.seq * 3, 2, '0'), ':', LPAD((s.seq * 7 + 9) MOD 60, 2, '0'), ':00'),
       IF(n.seq < 2, '1', '2'), 'GERENTE', IF((s.seq * 3 + n.seq) MOD 41 = 7, 'S', 'N'),
       IF((s.seq + n.seq) MOD 3 = 0, NULL, 5000 + s.seq * 3 + n.seq), NULL, NULL,
       IF((s.seq + n.seq) MOD 3 = 0, NULL, 65), IF(p.CodigoParcela = 1, 'S', 'N'), 'S', 0, 0, 0, 0,
       CURDATE() - INTERVAL (s.seq + 1) DAY, IF(p.CodigoParcela = 5, 1, 0), IF(p.CodigoParcela = 5, 'CREDITO BANDEIRA A', '')
FROM seq_0_to_119 s
CROSS JOIN seq_0_to_2 n
JOIN cliente c ON c.Codigocliente = 1 + (s.seq * 7 + n.seq * 3) MOD 12
JOIN parcela p ON p.CodigoParcela = 1 + (s.seq * 3 + n.seq * 2) MOD 5
WHERE DAYOFWEEK(CURDATE() - INTERVAL (s.seq + 1) DAY) <> 1;

UPDATE saida SET chave = CONCAT('3525', DATE_FORMAT(Data, '%y%m'), '11222434000152', '65001', LPAD(nfce, 9, '0'), '1', LPAD(nfce, 8, '0'), '7'),
  horanfce = Horafim WHERE nfce IS NOT NULL;

-- One to three items per sale.
INSERT INTO itenssaida (Codigonota, Codigoproduto, Produto, Produtos, Qt, Preco, precocheio, PrecoCusto, precocsutos, Custo, Custos,
  CodigoFuncionario, nomefunciionario, Data, Codigocliente, Cliente, nomecliente, CodigoGrupo, codgrupos, Grupo, CodigoGrife, CodGrifes, Grife,
  CodigoParcela, DescParcela, Aplicacao, fechada, codigofilial, filial, referencia, Hora, Horafim, Turno, unidade, UN, Desconto, nfce,
  NFCancelada, tiponotaFiscal, codigodevolucao, devolucao, vale, Comissao, Total)
SELECT sd.Codigonota, pr.CodigoProduto, pr.Descricao, pr.Descricao, 1 + (k.seq + sd.Codigonota) MOD 2 * (pr.CodigoGrupo IN (5, 6, 7)),
       pr.PrecoVenda, pr.PrecoVenda, pr.PrecoCusto, pr.PrecoCusto, pr.PrecoCusto, pr.PrecoCusto,
       sd.CodigoFuncionario, f.NomeFuncionario, sd.Data, sd.Codigocliente, sd.Cliente, sd.Cliente,
       pr.CodigoGrupo, pr.CodigoGrupo, pr.Descricaogrupo, pr.CodigoGrife, pr.CodigoGrife, pr.DescricaoGrife,
       sd.Codigoparcela, sd.Descparcela, sd.Aplicacao, '1', sd.CodigoFilial, sd.filial, LEFT(pr.Referencia, 10), sd.hora, sd.Horafim, sd.turno,
       LEFT(pr.un, 2), pr.un, 0, sd.nfce, sd.NFCancelada, sd.tiponotaFiscal, 0, 'N', 0, f.Comissao, 0
FROM saida sd
JOIN seq_0_to_2 k ON k.seq <= sd.Codigonota MOD 3
JOIN produto pr ON pr.CodigoProduto = 1 + (sd.Codigonota * 11 + k.seq * 7) MOD 24
JOIN funcionario f ON f.CodigoFuncionario = sd.CodigoFuncionario;

UPDATE itenssaida SET Total = ROUND(Qt * Preco, 2);

UPDATE saida s JOIN (SELECT Codigonota, ROUND(SUM(Qt * Preco), 2) AS t FROM itenssaida GROUP BY Codigonota) x
  ON x.Codigonota = s.Codigonota
SET s.Total = x.t, s.Valor = x.t, s.Valorpg = IF(s.Codigoparcela = 1, x.t, 0),
    s.DataPago = IF(s.Codigoparcela = 1, s.Data, NULL);

-- Commissions of the sellers.
INSERT INTO contcomissao (Codigonota, Codigoproduto, Qt, Preco, CodigoFuncionario, Data, Comissao, Historico, Total, Placa)
SELECT i.Codigonota, i.Codigoproduto, i.Qt, i.Preco, i.CodigoFuncionario, i.Data, ROUND(i.Qt * i.Preco * i.Comissao / 100, 2),
       CONCAT('VENDA ', i.Codigonota), ROUND(i.Qt * i.Preco, 2), ''
FROM itenssaida i WHERE i.Comissao > 0 AND i.NFCancelada = 'N';

-- Instalments of the credit, cheque and card sales (down payment of "1+2" settled at the sale).
INSERT INTO receber (Nome, NomeCliente, CodigoCliente, DataEmissao, DataVenc, DataQuitacao, Valor, Total, TotalPg, Valorpg, CodigoNota,
  Controles, Contro, CodigoFilial, filial, CodigoParcela, DescParcela, Condicao, Parcela, Tipo, Opcao, Aplicacao, especie, Pago, Fechada,
  CodigoFuncionario, NomeFuncionario, Funcionario, usuario, hora, Mes, Codigocartao, Nomecartao, Juros, Desconto, DataPago)
SELECT s.Cliente, s.Cliente, s.Codigocliente, s.Data,
       s.Data + INTERVAL IF(s.Codigoparcela = 3, i.seq, i.seq + 1) * 30 DAY,
       IF(s.Data + INTERVAL IF(s.Codigoparcela = 3, i.seq, i.seq + 1) * 30 DAY < CURDATE() AND s.Codigonota MOD 9 <> 4,
          s.Data + INTERVAL IF(s.Codigoparcela = 3, i.seq, i.seq + 1) * 30 DAY, NULL),
       ROUND(s.Total / (p.Quantidade + IF(p.Entrada = 'S', 1, 0)), 2), s.Total,
       0, 0,
       CAST(s.Codigonota AS CHAR), CONCAT(s.Codigonota, '/', i.seq + 1), CONCAT(i.seq + 1, '/', p.Quantidade + IF(p.Entrada = 'S', 1, 0)),
       s.CodigoFilial, s.filial, p.CodigoParcela, p.Descparcela, p.Descparcela, i.seq + 1, 'R', IF(p.Entrada = 'S', 'S', 'N'),
       p.Aplicacao, p.Especie, 'N', '1',
       s.CodigoFuncionario, f.NomeFuncionario, f.NomeFuncionario, 'GERENTE', s.hora, DATE_FORMAT(s.Data, '%m'),
       s.Codigocartao, s.Nomecartao, 0, 0, NULL
FROM saida s
JOIN parcela p ON p.CodigoParcela = s.Codigoparcela
JOIN seq_0_to_2 i ON i.seq < p.Quantidade + IF(p.Entrada = 'S', 1, 0)
JOIN funcionario f ON f.CodigoFuncionario = s.CodigoFuncionario
WHERE s.Codigoparcela IN (2, 3, 4, 5) AND s.NFCancelada = 'N';

UPDATE receber SET TotalPg = Valor, Valorpg = Valor, Pago = 'S', DataPago = DataQuitacao WHERE DataQuitacao IS NOT NULL;

-- Cheques received for the "CHEQUE 30/60" sales.
INSERT INTO chequecliente (Codigonota, Controles, Banco, Agencia, Conta, Cheque, Emitente, Cpf, Cnpj, DataEmissao, Datavencimento,
  DataBaixa, Valor, Local, Opcao, tipo, Condicao, usuario)
SELECT r.CodigoNota, r.Controles, 'BANCO DO CENTRO', '1234', CONCAT('1', LPAD(r.CodigoCliente, 4, '0'), '-0'),
       LPAD(100000 + r.Controle, 6, '0'), r.Nome, c.Cpf, c.Cgc, r.DataEmissao, r.DataVenc, r.DataQuitacao, r.Valor, 'LOJA',
       IF(r.DataQuitacao IS NULL, 'A', 'B'), 'PRE', r.Condicao, 'GERENTE'
FROM receber r JOIN cliente c ON c.Codigocliente = r.CodigoCliente
WHERE r.CodigoParcela = 4;

-- Card receipts.
INSERT INTO cartao (Controle, CodigoNota, CodigoCartao, NomeCartao, Titular, Numero, DataEmissao, DataVenc, DataQuitacao, Valor, Valopg,
  Tipo, condicao, es, credito, banco, agencia, conta)
SELECT r.Controle, r.CodigoNota, 1, 'CREDITO BANDEIRA A', r.Nome, LPAD(r.Controle * 37 MOD 10000, 4, '0'), r.DataEmissao, r.DataVenc,
       r.DataQuitacao, r.Valor, IF(r.DataQuitacao IS NULL, 0, ROUND(r.Valor * 0.965, 2)), 'C', r.Condicao, 'E', r.Valor,
       'BANCO DO CENTRO', '1234', '56789-0'
FROM receber r WHERE r.CodigoParcela = 5;

-- One register opening per trading day, each closed.
INSERT INTO abrefechacaixa (Controle, NumCaixa, DataAbertura, HoraAbertura, UsuarioCaixa, turno, maquina, troco, DataFechamento,
  HoraFechamento, UsuarioFechamento, TotalDineiro, TotalCheque, TotalCartaoCredito, TotalCartaoDebito, TotalValeRefeicao,
  TotalTotalValeAlimentacao, TotalValeCombustivel, TotalValePresente, TotalBoleto, TotalCreditoLoja, TotalOutros, codigofilial, filial)
SELECT s.seq + 1, '001', CURDATE() - INTERVAL (s.seq + 1) DAY, '08:30:00', 'JULIANA MENDES', 1, 'CAIXA01-caixa', 100,
       CURDATE() - INTERVAL (s.seq + 1) DAY, '18:45:00', 'JULIANA MENDES', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'LOJA CENTRO'
FROM seq_0_to_119 s
WHERE DAYOFWEEK(CURDATE() - INTERVAL (s.seq + 1) DAY) <> 1;

-- Cash book: change fund, cash sales, down payments, instalments received and a few expenses.
INSERT INTO caixa (CodigoNota, CodigoCliente, CodigoFuncionario, Descricao, Data, Credito, Debito, Hora, Turno, Especie, es, valor,
  troco, CodigoFilial, filial, Usuario, Condicao, NFCancelada, idAberturaCaixa, NumCaixa, Tipo, dataproc)
SELECT '', 0, 3, 'ABERTURA DE CAIXA - TROCO', a.DataAbertura, 0, 0, '08:30:00', '1', 'AD.TROCO', 'E', 100, 100, 1, 'LOJA CENTRO',
       'JULIANA MENDES', '', 'N', a.Controle, '001', 'T', NOW()
FROM abrefechacaixa a;

INSERT INTO caixa (CodigoNota, CodigoCliente, CodigoFuncionario, Descricao, Data, Credito, Debito, Hora, Turno, Especie, es, valor,
  troco, CodigoFilial, filial, Usuario, Condicao, NFCancelada, idAberturaCaixa, NumCaixa, Tipo, nfce, TipoNotaFiscal, chave, dataproc)
SELECT CAST(s.Codigonota AS CHAR), s.Codigocliente, s.CodigoFuncionario, CONCAT('VENDA ', s.Codigonota, ' - ', s.Cliente), s.Data,
       s.Total, 0, s.Horafim, s.turno, 'DINHEIRO', 'E', s.Total, 0, s.CodigoFilial, s.filial, 'JULIANA MENDES', s.Descparcela,
       s.NFCancelada, a.Controle, '001', 'V', s.nfce, s.tiponotaFiscal, s.chave, NOW()
FROM saida s JOIN abrefechacaixa a ON a.DataAbertura = s.Data
WHERE s.Codigoparcela = 1;

INSERT INTO caixa (CodigoNota, CodigoCliente, CodigoFuncionario, Descricao, Data, Credito, Debito, Hora, Turno, Especie, es, valor,
  troco, CodigoFilial, filial, Usuario, Condicao, NFCancelada, idAberturaCaixa, NumCaixa, Tipo, dataproc)
SELECT r.CodigoNota, r.CodigoCliente, r.CodigoFuncionario,
       CONCAT(IF(r.DataVenc = r.DataEmissao, 'ENTRADA ', 'RECEBIMENTO '), r.Controles, ' - ', r.Nome), r.DataQuitacao,
       r.Valor, 0, '16:00:00', '2', 'DINHEIRO', 'E', r.Valor, 0, r.CodigoFilial, r.filial, 'JULIANA MENDES', r.Condicao, 'N',
       a.Controle, '001', 'R', NOW()
FROM receber r JOIN abrefechacaixa a ON a.DataAbertura = r.DataQuitacao
WHERE r.CodigoParcela IN (2, 3) AND r.DataQuitacao IS NOT NULL;

INSERT INTO caixa (CodigoNota, CodigoCliente, CodigoFuncionario, Descricao, Data, Credito, Debito, Hora, Turno, Especie, es, valor,
  troco, CodigoFilial, filial, Usuario, Condicao, NFCancelada, idAberturaCaixa, NumCaixa, Tipo, dataproc)
SELECT '', 0, 5, ELT(1 + a.Controle MOD 3, 'MATERIAL DE LIMPEZA', 'CAFE E LANCHE', 'CORREIOS'), a.DataAbertura, 0,
       ELT(1 + a.Controle MOD 3, 42.50, 18.90, 31.20), '11:15:00', '1', 'DINHEIRO', 'S', ELT(1 + a.Controle MOD 3, 42.50, 18.90, 31.20),
       0, 1, 'LOJA CENTRO', 'JULIANA MENDES', '', 'N', a.Controle, '001', 'D', NOW()
FROM abrefechacaixa a WHERE a.Controle MOD 4 = 0;

UPDATE abrefechacaixa a JOIN (SELECT idAberturaCaixa, SUM(Credito) - SUM(Debito) AS d FROM caixa WHERE Especie = 'DINHEIRO'
  GROUP BY idAberturaCaixa) x ON x.idAberturaCaixa = a.Controle SET a.TotalDineiro = x.d;

INSERT INTO fechamento (DATAFECHA, CHEQUE_E, CHEPRE_E, CARTAO_E, DINHEIRO_E, CHEQUE_S, CHEPRE_S, CARTAO_S, DINHEIRO_S, SALDOINICIAL,
  SALDOFINAL, CODFIL, VALE_E, VALE_S, TERMINAL)
SELECT a.DataAbertura, 0, 0, 0, a.TotalDineiro, 0, 0, 0, 0, 100, 100 + a.TotalDineiro, '1', 0, 0, 'CAIXA01'
FROM abrefechacaixa a;

-- Purchases of goods (closed notes with items).
INSERT INTO nota (Codigonota, Notafiscal, Data, dataentrada, Codigofornecedor, NomeFornecedor, fornecedor, Tipo, Fechada, codigofilial,
  filial, aplicacao, CodigoParcela, descparcela, condicao, datavenc, especie, total, Valor, usuario, pago, NFCancelada, hora, operacao)
SELECT 1 + m.seq * 3 + f.seq, CAST(40100 + m.seq * 3 + f.seq AS CHAR), CURDATE() - INTERVAL (m.seq * 30 + 5) DAY,
       CURDATE() - INTERVAL (m.seq * 30 + 4) DAY, fo.CodigoFornecedor, fo.Nome, fo.Nome, 'E', '1', 1, 'LOJA CENTRO', 'COMPRA', 2,
       '3X SEM ENTRADA', '3X SEM ENTRADA', CURDATE() - INTERVAL (CAST(m.seq AS SIGNED) * 30 - 25) DAY, 'BOLETO', 0, 0, 'GERENTE',
       IF(m.seq > 0, 'S', 'N'), 'N', '10:00:00', 'COMPRA'
FROM seq_0_to_3 m CROSS JOIN seq_0_to_2 f JOIN fornecedor fo ON fo.CodigoFornecedor = IF(f.seq = 2, 4, f.seq + 1);

INSERT INTO itensnota (Codigonota, Codigoproduto, CodigoFornecedor, Qt, Preco, Tipo, Data, dataentrada, produto, descricao, notafiscal,
  referencia, codigofilial, filial, fechada, precocusto, nomefornecedor, fornecedor, codigogrupo, grupo, NFCancelada, usuario, desconto,
  PrecoTotalCompra)
SELECT n.Codigonota, p.CodigoProduto, n.Codigofornecedor, 2 + n.Codigonota MOD 4, p.PrecoCompra, 'E', n.Data, n.dataentrada, p.Descricao,
       p.Descricao, n.Notafiscal, p.Referencia, 1, 'LOJA CENTRO', '1', p.PrecoCusto, n.NomeFornecedor, n.NomeFornecedor, p.CodigoGrupo,
       p.Descricaogrupo, 'N', 'GERENTE', 0, ROUND((2 + n.Codigonota MOD 4) * p.PrecoCompra, 2)
FROM nota n JOIN produto p ON p.CodigoFornecedor = n.Codigofornecedor;

UPDATE nota n JOIN (SELECT Codigonota, ROUND(SUM(Qt * Preco), 2) t FROM itensnota GROUP BY Codigonota) x ON x.Codigonota = n.Codigonota
SET n.total = x.t, n.Valor = x.t, n.vProd = x.t, n.vNF = x.t;

-- Payables: the purchases in three instalments, and the rent of the previous months.
INSERT INTO pagar (Nota, CodigoFornecedor, Nome, nomefornecedor, Dataemissao, Datavenc, Dataquitacao, Valor, total, valorpg, totalpg,
  Codigofilial, filial, nomefilial, pago, posicao, especie, usuario, codigogerencial, gerencial, gerenial, codigotipo, tipo, condicao,
  parcelas, notacontrole, controles, codigoparcela, descparcela, aplicacao, codigonota, dataproc, horalanc, desconto)
SELECT CONCAT(n.Notafiscal, '/', i.seq + 1), n.Codigofornecedor, n.NomeFornecedor, n.NomeFornecedor, n.Data,
       n.Data + INTERVAL (i.seq + 1) * 30 DAY,
       IF(n.Data + INTERVAL (i.seq + 1) * 30 DAY < CURDATE(), n.Data + INTERVAL (i.seq + 1) * 30 DAY, NULL),
       ROUND(n.total / 3, 2), n.total, 0, 0, 1, 'LOJA CENTRO', 'LOJA CENTRO', 'N', 'A', 'BOLETO', 'GERENTE', 1,
       'MERCADORIAS PARA REVENDA', 'MERCADORIAS PARA REVENDA', 1, 'COMPRA DE MERCADORIA', '3X SEM ENTRADA', 3, n.Notafiscal,
       CONCAT(i.seq + 1, '/3'), 2, '3X SEM ENTRADA', 'COMPRA', n.Codigonota, NOW(), '10:00:00', 0
FROM nota n CROSS JOIN seq_0_to_2 i;

INSERT INTO pagar (Nota, CodigoFornecedor, Nome, nomefornecedor, Dataemissao, Datavenc, Dataquitacao, Valor, total, valorpg, totalpg,
  Codigofilial, filial, nomefilial, pago, posicao, especie, usuario, codigogerencial, gerencial, gerenial, codigotipo, tipo, condicao,
  parcelas, notacontrole, controles, codigoparcela, descparcela, aplicacao, codigonota, dataproc, horalanc, desconto)
SELECT CONCAT('ALUG-', DATE_FORMAT(d.m, '%Y%m'), '/1'), 5, 'IMOBILIARIA PARQUE CAMPINAS LTDA', 'IMOBILIARIA PARQUE CAMPINAS LTDA', d.m,
       d.m + INTERVAL 9 DAY, d.m + INTERVAL 9 DAY, 1850.00, 1850.00, 1850.00, 1850.00, 1, 'LOJA CENTRO', 'LOJA CENTRO', 'S', 'P',
       'BOLETO', 'GERENTE', 2, 'ALUGUEL', 'ALUGUEL', 2, 'DESPESA FIXA', 'MENSAL', 1, '', '1/1', 0, '', 'ALUGUEL', 0, NOW(), '08:00:00', 0
FROM (SELECT LAST_DAY(CURDATE() - INTERVAL (m.seq + 1) MONTH) + INTERVAL 1 DAY - INTERVAL 1 MONTH AS m FROM seq_0_to_3 m) d;

UPDATE pagar SET pago = 'S', posicao = 'P', valorpg = Valor, totalpg = Valor WHERE Dataquitacao IS NOT NULL;

-- Cheques issued by the store.
INSERT INTO cheque (Banco, Agencia, Conta, Cheque, Emitente, Cnpj, DataEmissao, Datavencimento, DataBaixa, Valor, Local, Codigonota,
  Controles, Opcao, tipo, Condicao, usuario, debito, data, dataprocessamento)
SELECT 'BANCO DO CENTRO', '1234', '56789-0', LPAD(850 + p.Controle, 6, '0'), 'OTICA E FOTO VISAO CLARA', '11.222.434/0001-52',
       p.Dataemissao, p.Datavenc, p.Dataquitacao, p.Valor, 'CAMPINAS', 0, p.Nota, IF(p.Dataquitacao IS NULL, 'A', 'B'), 'PRE',
       'PAGAMENTO FORNECEDOR', 'GERENTE', p.Valor, p.Dataemissao, NOW()
FROM pagar p WHERE p.CodigoFornecedor = 2;

-- Current-account movements of the bank account.
INSERT INTO contacorrente (codigoconta, conta, datalancamento, dataquitacao, valor, debito, codigofilial, filial, codigofornecedor,
  fornecedor, codigogerencial, gerencial, codigotipo, tipo, banco, agencia, datavencimento, es, cheque, tiposaida, usuario, cartao, tipos)
SELECT 1, '56789-0', p.Dataquitacao, p.Dataquitacao, 0, p.Valor, 1, 'LOJA CENTRO', p.CodigoFornecedor, p.Nome, p.codigogerencial,
       p.gerencial, p.codigotipo, p.tipo, 'BANCO DO CENTRO', '1234', p.Datavenc, 'S', '', 'PAGAMENTO', 'GERENTE', '', 'DEBITO'
FROM pagar p WHERE p.Dataquitacao IS NOT NULL;

INSERT INTO contacorrente (codigoconta, conta, datalancamento, dataquitacao, valor, debito, codigofilial, filial, codigofornecedor,
  fornecedor, codigogerencial, gerencial, codigotipo, tipo, banco, agencia, datavencimento, es, cheque, tiposaida, usuario, cartao, tipos)
SELECT 1, '56789-0', a.DataAbertura, a.DataAbertura, a.TotalDineiro, 0, 1, 'LOJA CENTRO', 0, '', 0, '', 0, 'DEPOSITO',
       'BANCO DO CENTRO', '1234', a.DataAbertura, 'E', '', 'DEPOSITO', 'GERENTE', '', 'CREDITO'
FROM abrefechacaixa a WHERE a.Controle MOD 6 = 0 AND a.TotalDineiro > 0;

-- Prescriptions and optical jobs.
INSERT INTO controle (Contador, Controle, Codigocliente, NomeCliente, Descricao, CodigoDependente, NomeDependente, Dataentrada, Dataentrega,
  Datacomissao, strLDPtCon, strLODESFtCon, strLODCILtCon, strLODEIXOtCon, strLOEESFtCon, strLOECILtCon, strLOEEIXOtCon, strPDPtCon,
  strPODESFtCon, strPODCILtCon, strPODEIXOtCon, strPOEESFtCon, strPOECILtCon, strPOEEIXOtCon, Medico, strConstCon, CodigoFuncionario,
  Vendedor, Blancamentotcon, Endereco, Numero, Cep, Bairro, Cidade, Uf, Idade, Comissao, Valor, Tcomissao)
SELECT 1 + s.seq, CAST(3001 + s.seq AS CHAR), c.Codigocliente, c.Nome, f.NomeFuncionario, 0, '',
       CURDATE() - INTERVAL (s.seq * 6 + 2) DAY, CURDATE() - INTERVAL (CAST(s.seq AS SIGNED) * 6 - 5) DAY,
       IF(s.seq > 1, CURDATE() - INTERVAL (CAST(s.seq AS SIGNED) * 6 - 5) DAY, NULL),
       '62', ELT(1 + s.seq MOD 4, '-1.25', '+0.75', '-2.00', '-0.50'), ELT(1 + s.seq MOD 3, '-0.50', '-0.75', '0.00'),
       ELT(1 + s.seq MOD 3, '180', '90', '0'), ELT(1 + s.seq MOD 4, '-1.00', '+1.00', '-2.25', '-0.75'),
       ELT(1 + s.seq MOD 3, '-0.25', '-0.50', '0.00'), ELT(1 + s.seq MOD 3, '175', '85', '0'),
       '60', ELT(1 + s.seq MOD 4, '+1.50', '+2.00', '+1.25', '+1.75'), '', '', ELT(1 + s.seq MOD 4, '+1.50', '+2.00', '+1.25', '+1.75'),
       '', '', ELT(1 + s.seq MOD 3, 'DR. PAULO VIEIRA', 'DRA. SANDRA KATO', 'DR. MARCOS TEIXEIRA'), '', f.CodigoFuncionario,
       f.NomeFuncionario, 'SIM', c.Endereco, c.Numero, REPLACE(c.Cep, '-', ''), c.Bairro, c.Cidade, c.Estado,
       TIMESTAMPDIFF(YEAR, c.Datanasc, CURDATE()), f.Comissao, ELT(1 + s.seq MOD 4, 449.80, 1199.00, 389.90, 759.00),
       ROUND(ELT(1 + s.seq MOD 4, 449.80, 1199.00, 389.90, 759.00) * f.Comissao / 100, 2)
FROM seq_0_to_14 s
JOIN cliente c ON c.Codigocliente = 1 + (s.seq * 5) MOD 10
JOIN funcionario f ON f.CodigoFuncionario = 1 + s.seq MOD 2;

UPDATE controle SET CodigoDependente = 2, NomeDependente = 'GABRIEL BARBOSA' WHERE Codigocliente = 4 AND Contador MOD 2 = 0;

-- Time-clock marks of the last 25 days (four a day, none on Sundays).
INSERT INTO ponto (codigofuncionario, nomefuncionario, data, hora, c, senha)
SELECT f.CodigoFuncionario, f.NomeFuncionario, CURDATE() - INTERVAL (d.seq + 1) DAY,
       SEC_TO_TIME(ELT(m.seq + 1, 8 * 3600, 12 * 3600, 13 * 3600, 18 * 3600) + ((d.seq * 7 + f.CodigoFuncionario * 3 + m.seq * 5) MOD 11) * 60),
       1, f.senha
FROM funcionario f CROSS JOIN seq_0_to_24 d CROSS JOIN seq_0_to_3 m
WHERE f.CodigoFuncionario <= 4 AND DAYOFWEEK(CURDATE() - INTERVAL (d.seq + 1) DAY) <> 1;

-- Commission rates per product and seller.
INSERT INTO comissao (CodigoProduto, CodigoFuncionario, Comissao, Preco)
SELECT p.CodigoProduto, f.CodigoFuncionario, IF(p.CodigoGrupo IN (1, 3), 4, 2), p.PrecoVenda
FROM produto p CROSS JOIN funcionario f WHERE f.CodigoFuncionario IN (1, 4) AND p.CodigoGrupo IN (1, 2, 3);
