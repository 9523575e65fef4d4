#pragma once
#include "common/JanelaDoPrograma.h"
#include "signin/CadastroUsuarios.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTabWidget;

// TFrmCadastroPermissoes: "Cadastro e Manutenção Permissões", the main window
// of the users-and-rights program: the users (name, password typed twice,
// employee, flags) with their 24 groups × 8 positions as a grid of labelled
// check boxes (all or none per group, another user's rights copied), the
// store's record and the applications of the payment conditions.
class TFrmCadastroPermissoes : public JanelaDoPrograma
{
    Q_OBJECT
public:
    explicit TFrmCadastroPermissoes(QWidget *parent = nullptr);
    // The program's start: this window, for a user with UTI 2.
    static InicioDoPrograma programa();

private:
    void carregaUsuarios(const QVariant &escolher = {});
    void mostraUsuario(const UsuarioDoCadastro &u);
    UsuarioDoCadastro usuarioDaTela() const;
    void novo();
    void gravar();
    void excluir();
    void copiaDireitos();
    void marcaGrupo(int linha, bool marcado);
    void carregaLoja();
    void gravaLoja();
    void carregaAplicacoes();
    void gravaAplicacao(bool nova);
    void excluiAplicacao();

    UsuarioDoCadastro m_atual; // as read, to tell what a save takes away
    QListWidget *lstUsuarios;
    QTabWidget *paginas;
    QLineEdit *edtNome;
    QLineEdit *edtSenha;
    QLineEdit *edtConfirmacao;
    QComboBox *cboFuncionario;
    QCheckBox *chkAlteraEstoque;
    QCheckBox *chkPrecoCusto;
    QCheckBox *chkGrafico;
    QCheckBox *chkGraficoInicio;
    QTableWidget *grdDireitos;
    QComboBox *cboCopiar;
    QHash<QString, QLineEdit *> m_loja;
    QListWidget *lstAplicacoes;
    QLineEdit *edtAplicacao;
};
