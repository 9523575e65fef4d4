-- Reference data: public fiscal and geographic codes, units and payment uses.
-- Every insert ignores rows already present, so the file can be loaded again.

INSERT IGNORE INTO uf (Sigla, NomEst) VALUES
('AC','Acre'),('AL','Alagoas'),('AP','Amapá'),('AM','Amazonas'),('BA','Bahia'),('CE','Ceará'),
('DF','Distrito Federal'),('ES','Espírito Santo'),('GO','Goiás'),('MA','Maranhão'),('MT','Mato Grosso'),
('MS','Mato Grosso do Sul'),('MG','Minas Gerais'),('PA','Pará'),('PB','Paraíba'),('PR','Paraná'),
('PE','Pernambuco'),('PI','Piauí'),('RJ','Rio de Janeiro'),('RN','Rio Grande do Norte'),
('RS','Rio Grande do Sul'),('RO','Rondônia'),('RR','Roraima'),('SC','Santa Catarina'),('SP','São Paulo'),
('SE','Sergipe'),('TO','Tocantins');

-- IBGE municipalities: every state capital and the demo store's region (Campinas, SP).
INSERT IGNORE INTO municipios_ibge (CODIGO, UF, nome) VALUES
(1100205,'RO','Porto Velho'),(1200401,'AC','Rio Branco'),(1302603,'AM','Manaus'),(1400100,'RR','Boa Vista'),
(1501402,'PA','Belém'),(1600303,'AP','Macapá'),(1721000,'TO','Palmas'),(2111300,'MA','São Luís'),
(2211001,'PI','Teresina'),(2304400,'CE','Fortaleza'),(2408102,'RN','Natal'),(2507507,'PB','João Pessoa'),
(2611606,'PE','Recife'),(2704302,'AL','Maceió'),(2800308,'SE','Aracaju'),(2927408,'BA','Salvador'),
(3106200,'MG','Belo Horizonte'),(3205309,'ES','Vitória'),(3304557,'RJ','Rio de Janeiro'),
(3550308,'SP','São Paulo'),(4106902,'PR','Curitiba'),(4205407,'SC','Florianópolis'),
(4314902,'RS','Porto Alegre'),(5002704,'MS','Campo Grande'),(5103403,'MT','Cuiabá'),(5208707,'GO','Goiânia'),
(5300108,'DF','Brasília'),
(3509502,'SP','Campinas'),(3501608,'SP','Americana'),(3519071,'SP','Hortolândia'),(3524709,'SP','Jaguariúna'),
(3525904,'SP','Jundiaí'),(3531803,'SP','Monte Mor'),(3533403,'SP','Nova Odessa'),(3536505,'SP','Paulínia'),
(3545803,'SP','Santa Bárbara d''Oeste'),(3552403,'SP','Sumaré'),(3556206,'SP','Valinhos'),
(3556701,'SP','Vinhedo'),(3519055,'SP','Holambra'),(3523404,'SP','Itatiba'),(3512803,'SP','Cosmópolis'),
(3548500,'SP','Santos'),(3518800,'SP','Guarulhos'),(3549904,'SP','São José dos Campos'),
(3543402,'SP','Ribeirão Preto'),(3552205,'SP','Sorocaba'),(3547809,'SP','Santo André'),
(3548708,'SP','São Bernardo do Campo'),(3534401,'SP','Osasco'),(3538709,'SP','Piracicaba'),
(3503901,'SP','Atibaia'),(3507605,'SP','Bragança Paulista'),(3520509,'SP','Indaiatuba'),
(3530706,'SP','Mogi Guaçu'),(3530805,'SP','Mogi Mirim'),(3501707,'SP','Amparo'),(3552502,'SP','Suzano');

INSERT IGNORE INTO origemmercadoria (Codigo, Descricao) VALUES
(0,'Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8'),
(1,'Estrangeira - Importação direta, exceto a indicada no código 6'),
(2,'Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7'),
(3,'Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40% e inferior ou igual a 70%'),
(4,'Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos'),
(5,'Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40%'),
(6,'Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX e gás natural'),
(7,'Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista da CAMEX e gás natural'),
(8,'Nacional, mercadoria ou bem com Conteúdo de Importação superior a 70%');

-- CST of ICMS: each origin combined with each taxation part (origin digit + two digits).
CREATE TEMPORARY TABLE tributacao_icms (codigo INT, descricao VARCHAR(255), cest CHAR(1));
INSERT INTO tributacao_icms VALUES
(0,'Tributada integralmente','N'),
(10,'Tributada e com cobrança do ICMS por substituição tributária','S'),
(20,'Com redução de base de cálculo','N'),
(30,'Isenta ou não tributada e com cobrança do ICMS por substituição tributária','S'),
(40,'Isenta','N'),
(41,'Não tributada','N'),
(50,'Suspensão','N'),
(51,'Diferimento','N'),
(60,'ICMS cobrado anteriormente por substituição tributária','S'),
(70,'Com redução de base de cálculo e cobrança do ICMS por substituição tributária','S'),
(90,'Outras','N');
INSERT IGNORE INTO cst (Codigo_CST, OrigemMercadoria, DescrOrigemMercadoria, TributacaoICMS, DescricaoTribICMS, CEST_Obrigatorio)
SELECT CONCAT(o.Codigo, LPAD(t.codigo, 2, '0')), o.Codigo, o.Descricao, t.codigo, t.descricao, t.cest
FROM origemmercadoria o CROSS JOIN tributacao_icms t
ORDER BY o.Codigo, t.codigo;
DROP TEMPORARY TABLE tributacao_icms;

INSERT IGNORE INTO cson (cson, descricao) VALUES
(101,'Tributada pelo Simples Nacional com permissão de crédito'),
(102,'Tributada pelo Simples Nacional sem permissão de crédito'),
(103,'Isenção do ICMS no Simples Nacional para faixa de receita bruta'),
(201,'Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por substituição tributária'),
(202,'Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por substituição tributária'),
(203,'Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por substituição tributária'),
(300,'Imune'),
(400,'Não tributada pelo Simples Nacional'),
(500,'ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação'),
(900,'Outros');

INSERT IGNORE INTO csosn (codigo, descricao, CEST_Obrigatorio)
SELECT CAST(cson AS UNSIGNED), descricao, IF(cson IN (201,202,203,500), 'S', 'N') FROM cson;

INSERT IGNORE INTO cst_pis (CODIGO_CST_PIS, Descricao) VALUES
('01','Operação Tributável com Alíquota Básica'),
('02','Operação Tributável com Alíquota Diferenciada'),
('03','Operação Tributável com Alíquota por Unidade de Medida de Produto'),
('04','Operação Tributável Monofásica - Revenda a Alíquota Zero'),
('05','Operação Tributável por Substituição Tributária'),
('06','Operação Tributável a Alíquota Zero'),
('07','Operação Isenta da Contribuição'),
('08','Operação sem Incidência da Contribuição'),
('09','Operação com Suspensão da Contribuição'),
('49','Outras Operações de Saída'),
('50','Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno'),
('51','Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno'),
('52','Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação'),
('53','Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno'),
('54','Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação'),
('55','Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação'),
('56','Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno e de Exportação'),
('60','Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno'),
('61','Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno'),
('62','Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação'),
('63','Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno'),
('64','Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação'),
('65','Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação'),
('66','Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno e de Exportação'),
('67','Crédito Presumido - Outras Operações'),
('70','Operação de Aquisição sem Direito a Crédito'),
('71','Operação de Aquisição com Isenção'),
('72','Operação de Aquisição com Suspensão'),
('73','Operação de Aquisição a Alíquota Zero'),
('74','Operação de Aquisição sem Incidência da Contribuição'),
('75','Operação de Aquisição por Substituição Tributária'),
('98','Outras Operações de Entrada'),
('99','Outras Operações');

INSERT IGNORE INTO cst_cofins (CODIGO_CST_COFINS, Descricao)
SELECT CODIGO_CST_PIS, Descricao FROM cst_pis;

INSERT IGNORE INTO cst_ipi (CODIGO_CST, DESCRICAO) VALUES
('00','Entrada com Recuperação de Crédito'),
('01','Entrada Tributável com Alíquota Zero'),
('02','Entrada Isenta'),
('03','Entrada Não-Tributada'),
('04','Entrada Imune'),
('05','Entrada com Suspensão'),
('49','Outras Entradas'),
('50','Saída Tributada'),
('51','Saída Tributável com Alíquota Zero'),
('52','Saída Isenta'),
('53','Saída Não-Tributada'),
('54','Saída Imune'),
('55','Saída com Suspensão'),
('99','Outras Saídas');

-- Outgoing operations (and a few incoming ones, which the pickers leave out).
INSERT IGNORE INTO cfop (MESMA_UF, Entrada_Saida, DESCR_OPERACAO_SERVICO) VALUES
('5101','S','Venda de produção do estabelecimento'),
('5102','S','Venda de mercadoria adquirida ou recebida de terceiros'),
('5103','S','Venda de produção do estabelecimento, efetuada fora do estabelecimento'),
('5104','S','Venda de mercadoria adquirida ou recebida de terceiros, efetuada fora do estabelecimento'),
('5115','S','Venda de mercadoria adquirida ou recebida de terceiros, recebida anteriormente em consignação mercantil'),
('5117','S','Venda de mercadoria originada de encomenda para entrega futura'),
('5152','S','Transferência de mercadoria adquirida ou recebida de terceiros'),
('5202','S','Devolução de compra para comercialização'),
('5401','S','Venda de produção do estabelecimento em operação com produto sujeito ao regime de substituição tributária, na condição de contribuinte substituto'),
('5403','S','Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária, na condição de contribuinte substituto'),
('5405','S','Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária, na condição de contribuinte substituído'),
('5409','S','Transferência de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária'),
('5411','S','Devolução de compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária'),
('5910','S','Remessa em bonificação, doação ou brinde'),
('5912','S','Remessa de mercadoria ou bem para demonstração'),
('5915','S','Remessa de mercadoria ou bem para conserto ou reparo'),
('5929','S','Lançamento efetuado em decorrência de emissão de documento fiscal relativo a operação ou prestação também registrada em equipamento Emissor de Cupom Fiscal - ECF'),
('5933','S','Prestação de serviço tributado pelo ISSQN'),
('5949','S','Outra saída de mercadoria ou prestação de serviço não especificado'),
('6102','S','Venda de mercadoria adquirida ou recebida de terceiros (fora do estado)'),
('6108','S','Venda de mercadoria adquirida ou recebida de terceiros, destinada a não contribuinte (fora do estado)'),
('6152','S','Transferência de mercadoria adquirida ou recebida de terceiros (fora do estado)'),
('6202','S','Devolução de compra para comercialização (fora do estado)'),
('6403','S','Venda de mercadoria sujeita ao regime de substituição tributária, na condição de contribuinte substituto (fora do estado)'),
('6404','S','Venda de mercadoria sujeita ao regime de substituição tributária, cujo imposto já tenha sido retido anteriormente (fora do estado)'),
('6949','S','Outra saída de mercadoria ou prestação de serviço não especificado (fora do estado)'),
('1102','E','Compra para comercialização'),
('1202','E','Devolução de venda de mercadoria adquirida ou recebida de terceiros'),
('1403','E','Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária'),
('2102','E','Compra para comercialização (fora do estado)');

-- ICMS rates of the fiscal printers (code, rate as text).
INSERT IGNORE INTO tabela (codalq, desalq, descricao) VALUES
('01','18.00','ICMS 18%'),('02','12.00','ICMS 12%'),('03','7.00','ICMS 7%'),('04','25.00','ICMS 25%'),
('05','4.00','ICMS 4%'),('06','20.50','ICMS 20,5%'),('FF','0.00','SUBST. TRIBUTARIA'),('II','0.00','ISENTO'),
('NN','0.00','NAO INCIDENCIA');

INSERT IGNORE INTO tabelancm (ncm, F3) VALUES
('90011000','Fibras ópticas, feixes e cabos de fibras ópticas'),
('90013000','Lentes de contato'),
('90014000','Lentes de vidro, para óculos'),
('90015000','Lentes de outras matérias, para óculos'),
('90019090','Outros elementos de óptica'),
('90031100','Armações para óculos, de plástico'),
('90031910','Armações para óculos, de metais comuns'),
('90031990','Armações para óculos, de outras matérias'),
('90039010','Charneiras para armações de óculos'),
('90039090','Outras partes de armações para óculos'),
('90041000','Óculos de sol'),
('90049010','Óculos para correção'),
('90049020','Óculos de segurança'),
('90049090','Outros óculos e artigos semelhantes'),
('90065900','Outras câmeras fotográficas'),
('90064000','Câmeras fotográficas para filmes de revelação e copiagem instantâneas'),
('85044010','Carregadores de acumuladores'),
('85078000','Outros acumuladores'),
('85258029','Outras câmeras digitais e câmeras de vídeo'),
('90066100','Aparelhos de flash eletrônicos'),
('90069100','Partes e acessórios de câmeras fotográficas'),
('37031010','Papéis fotográficos sensibilizados, não revelados, em rolos'),
('37040000','Chapas, filmes e papéis fotográficos impressionados mas não revelados'),
('49111090','Outros impressos publicitários'),
('42029200','Estojos com a superfície exterior de folhas de plásticos'),
('33074900','Outras preparações para perfumar ou desodorizar ambientes'),
('34011190','Sabões de toucador'),
('63079090','Outros artefatos têxteis confeccionados (flanelas)'),
('85235110','Cartões de memória não volátil'),
('85076000','Acumuladores de íons de lítio'),
('85061010','Pilhas alcalinas'),
('96190000','Absorventes e artigos semelhantes'),
('39269090','Outras obras de plástico'),
('44140000','Molduras de madeira para quadros, fotografias e espelhos'),
('83062900','Estatuetas e outros objetos de ornamentação, de metais comuns'),
('70091000','Espelhos retrovisores para veículos'),
('90021900','Outras objetivas'),
('90029000','Outros elementos de óptica montados');

INSERT IGNORE INTO cest (Codigo_Cest, Descricao, Ncm) VALUES
('2103700','Carregadores de acumuladores','85044010'),
('2103900','Outros acumuladores','85078000'),
('2106200','Cartões de memória ("memory cards")','85235110'),
('2106500','Câmeras fotográficas digitais e câmeras de vídeo e suas partes','85258029'),
('2107500','Câmeras fotográficas para filmes de revelação e copiagem instantâneas','90064000');

INSERT IGNORE INTO unidades (UnidAbrev, descricao) VALUES
('UN','UNIDADE'),('PC','PECA'),('PAR','PAR'),('CX','CAIXA'),('JG','JOGO'),('KG','QUILOGRAMA'),
('MT','METRO'),('LT','LITRO'),('KIT','KIT'),('RL','ROLO'),('FR','FRASCO'),('CT','CARTELA');

INSERT IGNORE INTO aplicacao (aplicacao) VALUES
('CHEQUE'),('CARTÃO CREDITO'),('CARTÃO DEBITO'),('CREDIARIO'),('DINHEIRO'),('BOLETO'),('PIX'),('VALE');
