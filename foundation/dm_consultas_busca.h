#pragma once
// The search by kind behind the generic lookup dialog: for one search kind
// (a 7-digit function code) the rows a user may pick from, narrowed by the
// text the user searched for in the field the user chose.
//
// The statement of a kind is fixed program text; every value that goes
// into it (the searched text, the kind's parameters, the selected
// competence) is a bound parameter, so nothing a user types ever becomes
// SQL text.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The arguments of one search, as the lookup dialog keeps them.
struct ArgumentosPesquisa {
    int TipoPesquisa = 0;
    // Which condition the searched text feeds: -1 none, 0 the key, 1 the
    // name, 2 a KUVE code, 3 a CNPJ, 4 a CPF, 5 a trade name, 6 a company
    // name, 9 an occupation, 10 a municipality, 13 the listed thing's code,
    // 14 a health-card number, 15 a team's national identifier.
    int CampoPesquisa = -1;
    QString FiltroSituacao;  // kind 1001000: "1" only status 1, "2" all but 1
    QString Param1;
    QString Param2;
    QString Param3;
};

// The rows of a search, read whole: the result columns by the names the
// statement gives them (upper case, as the database reports them) and one
// list of texts per row (NULL as empty text).
struct ResultadoPesquisa {
    QStringList colunas;
    QList<QStringList> linhas;

    // Position of a column by name, without regard to case; -1 when absent.
    int coluna(const QString& nome) const;
    // The value of a row's column by name; empty when the column is absent.
    QString valor(int linha, const QString& nome) const;
    int quantidade() const { return int(linhas.size()); }
};

// What PesquisaDados answers.
struct RespostaPesquisa {
    enum class Situacao {
        SemTransacao,  // the read transaction could not be restarted: no rows
        SemComando,    // the kind is unknown: nothing was opened
        Aberta,        // the statement ran; `dados` holds its rows
        Erro,          // the database refused the statement (logged)
    };
    Situacao situacao = Situacao::SemComando;
    ResultadoPesquisa dados;

    bool aberta() const { return situacao == Situacao::Aberta; }
};

namespace busca {

// One statement with its named parameters (":p1", ":cmpt_hist"...).
struct Comando {
    QString sql;
    QMap<QString, QString> parametros;  // name (without ':') -> text
};

// What a statement needs besides the arguments: the run state of the
// query module, given by the module that runs it.
struct Contexto {
    QString competenciaHist;  // the selected history competence (YYYYMM), empty when none
    bool visaoHistorico = false;  // the module's queries read the history database
    QString ufGestor;             // the cached manager's state abbreviation
    // The competence filter of the query module (variants 1-7); its
    // fragments refer to the parameter :cmpt_hist.
    std::function<QString(int)> filtroCompetencia;
    // The query module's fixed fragment of team types for the alias a.
    std::function<QString()> filtroTiposEquipeA;
    // The kind of person responsible for an establishment type.
    std::function<QString(const QString&)> tipoResponsavel;
};

// The statement of one search; none for a kind that is not known.
std::optional<Comando> MontaPesquisa(const ArgumentosPesquisa& args, const Contexto& contexto);

// Every search kind that has a statement, in ascending order.
QList<int> TiposPesquisa();

}  // namespace busca
