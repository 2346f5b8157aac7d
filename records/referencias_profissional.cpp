#include "records/referencias_profissional.h"

#include "foundation/dm_consultas.h"
#include "platform/db/query.h"

namespace records {

const std::vector<EstruturaComProfissional>& EstruturasComProfissional()
{
    static const std::vector<EstruturaComProfissional> estruturas{
        {"LMORV039", "Residência Terapêutica", true, "prof_id", "cod_cbo", "ind_vinc"},
        {"LMORV047", "Equipe de Residência Terapêutica", true, "prof_id", "cod_cbo", "ind_vinc"},
        {"LMORV082", "Unidade de Acolhimento", false, "co_profissional_puv", "co_cbo", "ind_vinculacao"},
        {"LMORV084", "Atenção Psicossocial", false, "co_profissional_puv", "co_cbo", "ind_vinculacao"},
        {"LMORV086", "Regime Residencial", false, "co_profissional_puv", "co_cbo", "ind_vinculacao"},
    };
    return estruturas;
}

QList<TReferenciaProfissional> ReferenciasAoProfissional(db::Transaction& t, const QString& profId)
{
    QList<TReferenciaProfissional> referencias;
    for (const EstruturaComProfissional& s : EstruturasComProfissional()) {
        db::Query q(t);
        q.prepare(QStringLiteral("select distinct a.unidade_id, e.kuve, e.nome_fanta from %1 a"
                                 " left join lmorv004 e on e.unidade_id = a.unidade_id where a.%2 = ?"
                                 " order by a.unidade_id")
                      .arg(QLatin1String(s.tabela), QLatin1String(s.profissional)));
        q.bind(0, profId);
        q.execute();
        while (q.next()) {
            auto texto = [&q](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString().trimmed(); };
            referencias.append({QString::fromLatin1(s.tabela), QString::fromUtf8(s.modulo), s.residencia, texto(0),
                                texto(1), texto(2)});
        }
    }
    return referencias;
}

QStringList DescreveReferencias(const QList<TReferenciaProfissional>& referencias)
{
    QStringList linhas;
    for (const TReferenciaProfissional& r : referencias) {
        // The register code and trade name as the user knows them; the
        // local id only when there is neither.
        QStringList estabelecimento;
        if (!r.kuve.isEmpty())
            estabelecimento << r.kuve;
        if (!r.nomeFantasia.isEmpty())
            estabelecimento << r.nomeFantasia;
        if (estabelecimento.isEmpty())
            estabelecimento << r.unidadeId;
        linhas << r.modulo + QStringLiteral(" do estabelecimento ") + estabelecimento.join(QStringLiteral(" - "));
    }
    return linhas;
}

}  // namespace records
