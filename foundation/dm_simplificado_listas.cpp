// TDmSimplificado: the restricted value sets of the establishment form.
#include "foundation/dm_simplificado.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <QHash>

namespace {

struct ValueSet {
    const char* sql;  // code column, shown text column; filter values as ? parameters
    int filtros = 0;  // filter values read from the codes list
    bool exatos = false;  // the codes list must hold exactly `filtros` items (else at least)
};

// The shown text is the code, "-" and the description unless a set says otherwise.
const QHash<int, ValueSet>& conjuntos()
{
    static const QHash<int, ValueSet> c{
        {1001380, {"select cod_banco, cod_banco || '-' || descricao from lmorv023"
                   " where cod_banco in ('0', '01', '087', '001') order by descricao"}},
        {1001370, {"select cd_segmento, cd_segmento || '-' || ds_segmento from lmorv040 order by cd_segmento"}},
        {1001010, {"select cod_esfadm, cod_esfadm || '-' || descricao from nmorv006 where cod_esfadm = '04'"}},
        {1001020, {"select cod_ativid, cod_ativid || '-' || descricao from nmorv007 where cod_ativid = '04'"}},
        {1001040, {"select codatprest, codatprest || '-' || descricao from nmorv004 where codatprest = '02'"}},
        {1001050, {"select cod_conven, cod_conven || '-' || descricao from nmorv003"
                   " where cod_conven > '01' order by cod_conven"}},
        {1001060, {"select cod_client, cod_client || '-' || descricao from nmorv002 order by cod_client"}},
        {1001160, {"select cod_comis, cod_comis || '-' || descricao from nmorv017 order by cod_comis"}},
        {1001070, {"select tp_unid_id, tp_unid_id || '-' || descricao from nmorv010 where tp_unid_id = '22'"}},
        {1001080, {"select codret, codret || '-' || situacao from nmorv030 where codret in ('14', '16')"}},
        {1001090, {"select cod_natorg, descricao from nmorv008 where cod_natorg = '07'"}},
        {1001120, {"select codnivhier, descricao from nmorv009 where codnivhier in ('01', '02')"}},
        {1001130, {"select cod_turnat, cod_turnat || '-' || descricao from nmorv011 order by cod_turnat"}},
        {1001140, {"select codrejeito, codrejeito || '-' || descricao from nmorv014 order by codrejeito"}},
        {1001300, {"select codsubtipo, codsubtipo || '-' || descricao from nmorv020 order by codsubtipo"}},
        {1001260, {"select codtpequip, codtpequip || '-' || descricao from nmorv025 order by codtpequip"}},
        {1001240, {"select cod_atrib, cod_atrib || '-' || desc_atrib from nmorv028"
                   " where cod_ind = '006' order by cod_atrib"}},
        {1002020, {"select cod_certid, cod_certid || '-' || descricao from nmorv032"}},
        {1002030, {"select codorgemis, codorgemis || '-' || descricao from nmorv033 where descricao is not null"}},
        {1002040, {"select codorgemis, codorgemis || '-' || descricao from nmorv033 order by descricao"}},
        {1002050, {"select cd_raca, cd_raca || '-' || ds_raca from nmorv038 order by ds_raca"}},
        {1003019, {"select co_etnia, co_etnia || '-' || ds_etnia from nmorv070 order by ds_etnia"}},
        {1002060, {"select cd_pais, cd_pais || '-' || ds_pais from nmorv036 order by ds_pais"}},
        {1002070, {"select codescolar, codescolar || '-' || descricao from nmorv031 order by descricao"}},
        {1002080, {"select cd_sit_fam, cd_sit_fam || '-' || ds_sit_fam from nmorv039 order by ds_sit_fam"}},
        {1002090, {"select cd_tp_logr, cd_tp_logr || '-' || ds_tp_logr from nmorv037 order by ds_tp_logr"}},
        {4002000, {"select tp_visao, tp_visao || '-' || descricao from nmorv035 order by descricao"}},
        {1001290, {"select cod_instal, cod_instal || '-' || descricao from nmorv021"
                   " where codsubtipo = '99' and ind_tpinst = '1' and cod_instal in ('15', '18', '23', '24')"
                   " order by descricao"}},
        {1001310, {"select codservico, codservico || '-' || descricao from nmorv015 order by descricao"}},
        {1001440, {"select cd_tp_desativ, cd_tp_desativ || '-' || ds_tp_desativ from nmorv050"
                   " order by ds_tp_desativ"}},
        {1001430, {"select cd_motivo_desativ, cd_motivo_desativ || '-' || ds_motivo_desativ from nmorv053"
                   " order by ds_motivo_desativ"}},
        {1001113, {"select sigla, descricao from nmorv013 order by descricao"}},
        {1001030, {"select cod_prog, cod_prog || '-' || descricao from nmorv012 order by descricao"}},
        {1001109, {"select cod_prog, cod_prog || '-' || descricao from nmorv012 where tp_prog = '1'"
                   " order by descricao"}},
        {1001103, {"select cd_vinculacao, cd_vinculacao || '-' || ds_vinculacao from nmorv056"
                   " order by cd_vinculacao"}},
        {1001104, {"select tp_vinculo, tp_vinculo || '-' || ds_vinculo from nmorv057"
                   " where cd_vinculacao = ? order by tp_vinculo", 1, true}},
        {1001105, {"select tp_subvinculo, tp_subvinculo || '-' || ds_subvinculo from nmorv058"
                   " where cd_vinculacao = ? and tp_vinculo = ? order by tp_subvinculo", 2, true}},
        {1001270, {"select codservico, codservico || '-' || descricao from nmorv019"
                   " where codservico in ('114', '115', '119', '121', '122', '124', '131', '133', '134', '142')"
                   " order by descricao"}},
        {10213155, {"select codclaserv, codclaserv || '-' || descricao from nmorv018"
                    " where codservico = ? order by descricao", 1}},
        {1001250, {"select cod_equip, cod_equip || '-' || descricao from nmorv023"
                   " where codtpequip = ? order by descricao", 1}},
    };
    return c;
}

// The classifications the simplified edition allows for each specialised service.
QString classificacoesPermitidas(const QString& servico)
{
    static const QHash<QString, QString> permitidas{
        {"114", "001_002_003_004_005_006"}, {"115", "002"}, {"119", "001"},
        {"121", "001_002"}, {"122", "001_002_003_004"}, {"124", "001"},
        {"131", "001_002"}, {"133", "001"}, {"134", "001_002_003_004_005_006_007"},
        {"142", "001_002_003_004"},
    };
    return permitidas.value(servico);
}

}  // namespace

bool TDmSimplificado::CarregaLista(int tipo, QStringList& codigos, QStringList& textos)
{
    const auto it = conjuntos().constFind(tipo);
    if (it == conjuntos().constEnd()) {
        GravaLogErro(QStringLiteral("UDmSimplificado - CarregaLista - 001 - lista %1 desconhecida").arg(tipo));
        return false;
    }
    const ValueSet& conjunto = *it;
    if (codigos.size() < conjunto.filtros || (conjunto.exatos && codigos.size() != conjunto.filtros)) {
        GravaLogErro(QStringLiteral("UDmSimplificado - CarregaLista - 001 - lista %1 sem seus filtros").arg(tipo));
        return false;
    }
    QList<db::Value> filtros;
    for (int i = 0; i < conjunto.filtros; ++i)
        filtros << db::Value(codigos.at(i));
    const QString servico = tipo == 10213155 ? codigos.value(0) : QString();

    QStringList novosCodigos, novosTextos;
    LeituraComoEncontrada leitura(m_dm);
    try {
        db::Query q(m_dm.ibtConsultas());
        q.prepare(QString::fromLatin1(conjunto.sql));
        for (int i = 0; i < filtros.size(); ++i)
            q.bind(i, filtros.at(i));
        q.execute();
        const QString permitidas = classificacoesPermitidas(servico);
        while (q.next()) {
            const QString codigo = q.value(0).toString();
            if (tipo == 10213155 && (codigo.isEmpty() || !permitidas.contains(codigo)))
                continue;
            novosCodigos << codigo;
            novosTextos << q.value(1).toString().trimmed().toUpper();
        }
    } catch (const db::DbError& e) {
        GravaLogErro("UDmSimplificado - CarregaLista - 002 - " + e.message());
        return false;
    }
    codigos = novosCodigos;
    textos = novosTextos;
    return true;
}
