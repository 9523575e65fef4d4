#pragma once
#include "registers/Ibpt.h"
#include <QDialog>

class QLabel;
class QProgressBar;

// TFrmImportaIbpt: "Atualização Tabela Ipbt", the small window of the tax
// table's import when the hub launches it: the file, its version and
// validity, the rows and the progress; it runs by itself once shown and
// closes when done (a moment later when it has something to say).
class TFrmImportaIbpt : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmImportaIbpt(QWidget *parent = nullptr);

    // The import as the hidden start runs it: no window, the outcome in the
    // log. Waits for a run already under way (the other start) and then finds
    // the work done. False when it failed.
    static bool importaSemJanela();

    QString situacao() const;

private:
    void executa();

    QLabel *lblArquivo;
    QLabel *lblVersao;
    QLabel *lblVigencia;
    QLabel *lblLinhas;
    QLabel *lblSituacao;
    QProgressBar *barProgresso;
};
