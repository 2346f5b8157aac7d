#pragma once
// Internal to the search by kind: the builder with which each kind writes
// its statement. Program text goes in as SQL; values only as parameters.
#include "foundation/dm_consultas_busca.h"

#include <initializer_list>

namespace busca {

// How a searched text is compared with a column.
enum class Comparacao {
    Igual,             // column = text
    Contem,            // column like %text%
    ContemMaiusculas,  // upper(column) like %TEXT% (the text upper-cased a-z)
    ContemTexto,       // column like %TEXT% (only the text upper-cased a-z)
};

// One condition of the searched text: used when the search field is `campo`.
struct Condicao {
    int campo;
    const char* coluna;
    Comparacao comparacao;
};

class Montador {
public:
    Montador(const ArgumentosPesquisa& args, const Contexto& contexto);

    const ArgumentosPesquisa& args() const { return m_args; }
    const Contexto& contexto() const { return m_contexto; }

    // Program text of the statement (select list, from, joins).
    void linha(const QString& texto);
    // A new select of a union: the next condition opens its where clause.
    void uniao(const QString& juncao);
    // A condition: opens the where clause or is joined with "and".
    void condicao(const QString& texto);
    // A condition on one value: "%1" in the text stands for its parameter.
    void condicao(const QString& texto, const QString& valor);
    // A parameter holding `valor`; answers its placeholder (ParametroTexto).
    QString parametro(const QString& valor);
    // The query module's competence filter (its fragments start with "and").
    void competencia(int variante);
    // The query module's fragment of team types (it starts with "and").
    void tiposEquipeA();
    // The conditions of the searched text: the one for the current search
    // field, when `texto` is not empty (or always, with `mesmoVazio`).
    void pesquisa(const QString& texto, std::initializer_list<Condicao> condicoes, bool mesmoVazio = false);

    // Order by a column number (0: none), or the statement's own order clause.
    void ordem(int coluna) { m_ordem = coluna; }
    void ordemPropria(const QString& clausula) { m_ordem = 0, m_ordemPropria = clausula; }

    Comando comando() const;

private:
    const ArgumentosPesquisa& m_args;
    const Contexto& m_contexto;
    QStringList m_linhas;
    QMap<QString, QString> m_parametros;
    bool m_whereAberto = false;
    int m_ordem = 2;
    QString m_ordemPropria;
};

// The placeholder of a text parameter, typed by the engine as a text as
// long as the value: compared with a shorter column it then finds nothing
// instead of failing with a truncation error.
QString ParametroTexto(const QString& nome, const QString& valor);

// Upper case of the letters a to z only; accented letters stay as they are.
QString MaiusculasAZ(const QString& texto);

// The statements of the kinds, by family.
using FuncaoTipo = void (*)(Montador&);
struct TipoPesquisa {
    int tipo;
    FuncaoTipo monta;
};
QList<TipoPesquisa> TiposEstabelecimentos();
QList<TipoPesquisa> TiposProfissionais();
QList<TipoPesquisa> TiposEquipesMunicipios();
QList<TipoPesquisa> TiposDominios();

}  // namespace busca
