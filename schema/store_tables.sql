-- Store database (connection of section LOJA).

CREATE TABLE IF NOT EXISTS `gruposnaoimpresso` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `codigogrupo` DOUBLE NULL DEFAULT NULL,
  `grupo` VARCHAR(50) NULL DEFAULT NULL,
  `dataprocessamento` DATETIME NULL DEFAULT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE IF NOT EXISTS `relmemo` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `obs` LONGTEXT NULL DEFAULT NULL,
  `dataprocessamento` DATETIME NULL DEFAULT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE IF NOT EXISTS `lancapagarfixa` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `data` DATE NULL DEFAULT NULL,
  `hora` TIME NULL DEFAULT NULL,
  `dataprocessamento` DATETIME NULL DEFAULT NULL,
  `usuario` VARCHAR(50) NULL DEFAULT NULL,
  PRIMARY KEY (`id`),
  UNIQUE KEY `ux_data` (`data`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
-- Databases made before the month's claim became unique.
ALTER TABLE `lancapagarfixa` ADD UNIQUE KEY IF NOT EXISTS `ux_data` (`data`);

CREATE TABLE IF NOT EXISTS `numerocaixaloja` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `data` DATE NULL DEFAULT NULL,
  `hora` VARCHAR(10) NULL DEFAULT NULL,
  `usuario` VARCHAR(35) NULL DEFAULT NULL,
  PRIMARY KEY (`id`),
  KEY `ix_data` (`data`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE IF NOT EXISTS `trabalhos` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `data` DATE NULL DEFAULT NULL,
  `hora` VARCHAR(10) NULL DEFAULT NULL,
  `diasemana` VARCHAR(15) NULL DEFAULT NULL,
  `situacao` VARCHAR(1) NULL DEFAULT NULL,
  `usuarios` VARCHAR(20) NULL DEFAULT NULL,
  `dataprocessamento` DATETIME NULL DEFAULT NULL,
  `codigofilial` DOUBLE NULL DEFAULT NULL,
  PRIMARY KEY (`id`),
  KEY `ix_data` (`data`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Stock snapshots of a product.
CREATE TABLE IF NOT EXISTS `estoque` (
  `Controle` INT NOT NULL AUTO_INCREMENT,
  `Codigoproduto` DOUBLE NULL DEFAULT NULL,
  `Quantidade` DOUBLE NULL DEFAULT NULL,
  `Data` DATE NULL DEFAULT NULL,
  `Fechada` VARCHAR(3) NULL DEFAULT NULL,
  `Hora` TIME NULL DEFAULT NULL,
  PRIMARY KEY (`Controle`),
  KEY `ix_codigoproduto` (`Codigoproduto`, `Data`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
