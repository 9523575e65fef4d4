#pragma once
#include "backup/CopiaSeguranca.h"
#include "common/JanelaDoPrograma.h"

class QLabel;
class QProgressBar;
class QTableWidget;

// TFrmCadastroBackup: "Copia de Segurança dos Dados": the copies of the
// folder (date, size, databases), a copy made now, one verified (restored
// aside and compared with its manifest) or restored over the store's data.
class TFrmCadastroBackup : public JanelaDoPrograma
{
    Q_OBJECT
public:
    explicit TFrmCadastroBackup(QWidget *parent = nullptr);
    // The program's window: open to every user; its buttons need UTI 3 (copy,
    // verify) and UTI 7 (restore).
    static InicioDoPrograma programa();

    // The hidden start of every hub start: the day's automatic copy, its
    // outcome in the log (and, when it fails, in the database for the next start).
    static bool copiaDoDia();
    // The folder of the copies and the server they copy, as Admin.ini names them.
    static QString pasta();
    static ServidorDaCopia servidor();

private:
    void carrega();
    const Copia &escolhida() const;
    void copiaAgora();
    void verifica();
    void restaura();

    QList<Copia> m_copias;
    QTableWidget *grdCopias;
    QProgressBar *barProgresso;
    QLabel *lblSituacao;
};
