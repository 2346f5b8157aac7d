#pragma once
// The member rules of the team loop: the state of the member being checked
// (rc.membroTrabalho, a copy of the current team's element) and the blocks
// that run for it, by team family and by team type.
#include "consistency/rules/secoes_regras.h"

#include <initializer_list>

namespace consiste::membros {

struct Membro {
    explicit Membro(ContextoRegras& contexto) : rc(contexto) {}

    ContextoRegras& rc;
    // Recency: set from the dismissal date; a member with none is neither.
    bool desligadoHaMuito = false, desligadoRecente = false;
    // Differentiated-hours entries of the member (minimal members only).
    bool ch01 = false, ch02 = false, ch03 = false, ch07 = false;
    int horas03 = 0, horas07 = 0;
    // Family-health teams: hours in the penitentiary system and in the
    // hospital-programme bonds, and the establishments of those bonds.
    int horasPenitenciarias = 0, horasHpp = 0;
    QString estabelecimentosHpp;

    TProfEquipe& p() { return rc.membroTrabalho; }
    const TProfEquipe& p() const { return rc.membroTrabalho; }
    const TEquipe& equipe() const { return rc.equipeTrabalho; }
    const QString& tipo() const { return rc.equipeTrabalho.tp_equipe; }
    QString cbo6() const { return p().cod_cbo.left(6); }
    QString prefixo() const { return p().cod_cbo.left(4); }
    // Ambulatory hours as they stand now (the UOM rule raises them).
    int horas() const { return Numero(p().cg_horaamb); }
    bool naoRecente() const { return !desligadoRecente; }
    // The 11 digits of the CPF inside the professional id.
    QString cpfDoId() const { return p().prof_id.mid(5, 11); }
    QString identificacao() const { return equipe().nm_referencia + "-" + p().nm_profissional; }
    ConsultasRegras::ChaveMembro chave() const
    {
        return {p().prof_id, rc.estab.unidade_id, p().cod_mun, p().cod_area, p().seq_equipe, p().cod_cbo};
    }

    void critica(const QString& codigo, const QString& rotulo = QStringLiteral("Equipe"))
    {
        rc.criticaEquipe(codigo, identificacao(), rotulo);
    }
    // A finding labelled with the register code of another membership's
    // establishment.
    void criticaKuve(const QString& codigo, const QString& unidadeId)
    {
        critica(codigo, "KUVE:" + unidadeId.mid(6, 7));
    }

    // The professional's memberships the filter selects, under the stop
    // handler (the statement's text, or `mensagem`, shown on failure).
    QList<ConsultasRegras::Participacao> participacoes(const ConsultasRegras::FiltroParticipacoes& f,
                                                       const QString& mensagem = {});
    // The national list of team professionals holds the CPF in another team.
    bool nacionalOutraEquipe();
    // The hours of the professional's minimal bonds at active establishments.
    ConsultasRegras::HorasSomadas horasSomadas();
    // Another professional of the team holds the member's micro-area.
    bool microareaRepetida();
    // Neither the member's complementary-care establishments nor the
    // establishment itself have dental equipment in use. A failure of these
    // lookups is an error of the whole pass.
    bool semEquipamentoOdontologico();
    // Sets the recency from the dismissal date with the cut-off of `meses`
    // months; 0215 when the team was activated after the dismissal.
    void recencia(int meses);
};

// Another minimal membership of the professional, with the team type in
// `dentro` (when not empty) and not in `fora` (when not empty).
inline ConsultasRegras::FiltroParticipacoes OutrasMinimas(const QStringList& dentro = {}, const QStringList& fora = {})
{
    ConsultasRegras::FiltroParticipacoes f;
    f.outras = true;
    f.tiposDentro = dentro;
    f.tiposFora = fora;
    return f;
}

// The code is one of the list.
inline bool Em(const QString& codigo, std::initializer_list<const char*> lista)
{
    for (const char* c : lista)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// Team families: family health and oral health (types 24 to 38, 43, 44),
// multiprofessional and home care (22, 23, 46), primary care (16 to 21).
void RegrasPorFamilia(Membro& m);
// The blocks by team type that follow.
void RegrasPorTipo(Membro& m);

}  // namespace consiste::membros
