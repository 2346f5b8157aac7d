// The team-link check on a small database: each broken-link kind found,
// findings stored once, teams of the affected establishments marked.
#include "foundation/dm_main_fixture.h"
#include "upgrade/team_links.h"

using dmtest::Instalacao;

// Lets GoogleTest print a finding readably when a comparison fails. It is found by
// argument-dependent lookup, which does not search the unnamed namespace below, so it has to stay
// outside it. The module name and the "Equipe" text are not printed: findings that differ only
// there look alike in the output.
inline void PrintTo(const TTRMORV02& o, std::ostream* os)
{
    *os << QStringList{o.unidade_id, o.status, o.ocorrencia, o.identifica, o.unidade_no}.join('|').toStdString();
}

namespace {

// The two accented letters take two bytes each in UTF-8, making 62 bytes for 60 characters, so a
// cut counted in bytes would show in the comparisons.
const QString kNomeT1 = QString("EQUIPE DE SAÚDE DA FAMÍLIA DO BAIRRO ALTO DA SERRA - SETOR 1");  // 60, the column's length

// E1 and E2 consisted/exported, E3 deactivated, E4 not approved. T1 (E1)
// has minimum members P1..P6, K (E2) is a support team linked to T3 and T1.
void redeDeEquipes(const Instalacao& inst)
{
    // Links to another establishment are written with its kuve, not its unidade_id: '0000002'
    // means E2 and '0000004' means E4. T3 and T4 start at '2' so that a mark wrongly given to them
    // would be seen.
    QStringList sql = {
        "insert into nmorv026 (cod_cbo) values ('223293')",
        "insert into lmorv004 (unidade_id, kuve, cd_motivo_desab, statusmov) values ('E1', '0000001', '', '2')",
        "insert into lmorv004 (unidade_id, kuve, cd_motivo_desab, statusmov) values ('E2', '0000002', '', '3')",
        "insert into lmorv004 (unidade_id, kuve, cd_motivo_desab, statusmov) values ('E3', '0000003', '01', '2')",
        "insert into lmorv004 (unidade_id, kuve, cd_motivo_desab, statusmov) values ('E4', '0000004', '', '1')",
        "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia, statusmov)"
        " values ('355030', '0001', '00000001', 'E1', '" + kNomeT1 + "', '2')",
        "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia, statusmov)"
        " values ('355030', '0002', '00000001', 'E2', 'T2', '3')",
        "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia, statusmov)"
        " values ('355030', '0002', '00000009', 'E2', 'APOIO K', '2')",
        "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia, statusmov)"
        " values ('355030', '0003', '00000001', 'E3', 'T3', '2')",
        "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia, statusmov)"
        " values ('355030', '0004', '00000001', 'E4', 'T4', '2')",
    };
    for (const char* p : {"P1", "P2", "P3", "P5", "P6"})
        sql << QString("insert into lmorv018 (prof_id, cpf_prof, nome_prof) values ('%1', '0', 'N')").arg(p);
    // One row of lmorv038. The value of saida goes into the SQL unquoted, so it is either null or
    // a date with its own quotes; outra is the kuve of the establishment where the member is said
    // to belong to another team.
    struct Membro {
        const char *area, *prof, *unidade, *minima, *saida, *outra;
    };
    // Of the links declared from T1, only those of P2 and P3 are broken. P1 and P5 each have a
    // minimum-member row in E2, P5's being an ended one, and P6 is passed over because its own
    // flag is '0'.
    const Membro membros[] = {
        {"0001", "P1", "E1", "1", "null", "0000002"},          // also a minimum member of T2: fine
        {"0002", "P1", "E2", "1", "null", ""},
        {"0001", "P2", "E1", "1", "null", "0000004"},          // T4's establishment not approved
        {"0004", "P2", "E4", "1", "null", ""},
        {"0001", "P3", "E1", "1", "null", "0000002"},          // not a member there
        {"0001", "P5", "E1", "1", "null", "0000002"},          // ended there: still counts
        {"0002", "P5", "E2", "1", "'2020-01-01'", ""},
        {"0001", "P6", "E1", "0", "null", "0000004"},          // not a minimum member
    };
    for (const Membro& m : membros)
        sql << QString("insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo,"
                       " fl_equipeminima, dt_desligamento, kuve_outraequipe)"
                       " values ('355030', '%1', '00000001', '%2', '%3', '223293', '%4', %5, '%6')")
                   .arg(m.area, m.prof, m.unidade, m.minima, m.saida, m.outra);
    // K's link to T3 is broken from the start because E3 is deactivated, while its link to T1
    // holds as long as T1 is consisted. In lmorv043, P1's first row points to E4 and gives the
    // 0502 finding, and its second points to E2 and is fine. P6's row points to E4 too but gives
    // none, P6 not being a minimum member.
    sql << "insert into lmorv059 (cod_mun, cod_area, seq_equipe, cod_mun_wib, cod_area_wib, seq_equipe_wib,"
           " unidade_id) values ('355030', '0002', '00000009', '355030', '0003', '00000001', 'E2')"
        << "insert into lmorv059 (cod_mun, cod_area, seq_equipe, cod_mun_wib, cod_area_wib, seq_equipe_wib,"
           " unidade_id) values ('355030', '0002', '00000009', '355030', '0001', '00000001', 'E2')"
        << "insert into lmorv043 (cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer, kuve_chdifer)"
           " values ('355030', '0001', '00000001', 'P1', '1', '1', '0000004')"
        << "insert into lmorv043 (cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer, kuve_chdifer)"
           " values ('355030', '0001', '00000001', 'P1', '1', '2', '0000002')"
        << "insert into lmorv043 (cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer, kuve_chdifer)"
           " values ('355030', '0001', '00000001', 'P6', '1', '1', '0000004')";
    Instalacao::executa(inst.bancos().main, sql);
}

// The key joins municipality, area and sequence: '355030', '0001' and '00000001' give
// "355030000100000001". The values are filled by position, so they must follow the order of the
// struct's fields.
TTRMORV02 achado(const char* unidade, const char* chave, const char* codigo, const QString& nome, const char* prof)
{
    return {unidade, "MOD_BAS", "Equipe", chave, codigo, nome, prof};
}

// Sorting by code, establishment and professional makes the stored rows come in the same order as
// the expected findings.
QList<QStringList> ocorrenciasGravadas(const Instalacao& inst)
{
    return testsupport::selectOnFile(inst.bancos().main,
                                     "select unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no"
                                     " from trmorv02 order by ocorrencia, unidade_id, unidade_no");
}

// Area and sequence are part of the text because E2 has two teams: "E2:0002/00000001" is T2 and
// "E2:0002/00000009" is K.
QStringList statusEquipes(const Instalacao& inst)
{
    return Instalacao::consulta(inst.bancos().main, "select unidade_id || ':' || cod_area || '/' || seq_equipe"
                                                    " || ':' || statusmov from lmorv037 order by 1");
}

}  // namespace

TEST(TeamLinks, FindsEachBrokenLinkKindStoresItOnceAndMarksTheTeams)
{
    Instalacao inst;
    redeDeEquipes(inst);
    auto dm = dmtest::conectado();
    dm->SetaUsuarioAtual("MORV");

    // The comparison covers the order too: member links (0500) first, then support links (0501),
    // then 0502. A 0501 finding names the support team K, not the team it points to, and has no
    // professional.
    const QList<TTRMORV02> esperado = {
        achado("E1", "355030000100000001", "0500", kNomeT1, "P2"),
        achado("E1", "355030000100000001", "0500", kNomeT1, "P3"),
        achado("E2", "355030000200000009", "0501", "APOIO K", ""),
        achado("E1", "355030000100000001", "0502", kNomeT1, "P1"),
    };
    TArraytrmorv02 lista;
    EXPECT_TRUE(ConsisteEquipes(*dm, lista));
    EXPECT_TRUE(lista.tem_criticas);
    EXPECT_EQ(lista.criticas, esperado);

    const QList<QStringList> gravadas = {
        {"E1", "MOD_BAS", "Equipe", "355030000100000001", "0500", kNomeT1, "P2"},
        {"E1", "MOD_BAS", "Equipe", "355030000100000001", "0500", kNomeT1, "P3"},
        {"E2", "MOD_BAS", "Equipe", "355030000200000009", "0501", "APOIO K", ""},
        {"E1", "MOD_BAS", "Equipe", "355030000100000001", "0502", kNomeT1, "P1"},
    };
    EXPECT_EQ(ocorrenciasGravadas(inst), gravadas);
    // Every team of E1 and E2 is not approved again; the others keep theirs.
    EXPECT_EQ(statusEquipes(inst), (QStringList{"E1:0001/00000001:1", "E2:0002/00000001:1", "E2:0002/00000009:1",
                                                "E3:0003/00000001:2", "E4:0004/00000001:2"}));

    // A second run: T1 is no longer consisted, so its members' links are
    // not looked at, and K's link to T1 is now broken too (giving a finding
    // equal to the first 0501). Nothing is stored a second time.
    TArraytrmorv02 denovo;
    EXPECT_TRUE(ConsisteEquipes(*dm, denovo));
    // The 0502 finding of P1 comes again although T1 is now at '1', so that check does not depend
    // on T1's status. The 0500 rows stay in the table even though this run no longer finds them.
    EXPECT_EQ(denovo.criticas, (QList<TTRMORV02>{esperado[2], esperado[2], esperado[3]}));
    EXPECT_EQ(ocorrenciasGravadas(inst), gravadas);
    EXPECT_FALSE(dm->ibtUpdates().active());
    EXPECT_FALSE(dm->ibtConsultas().active());
}

TEST(TeamLinks, NothingToFindWritesNothingAndNamesAnEmptyUser)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    dm->SetaUsuarioAtual("  ");
    TArraytrmorv02 lista;
    // Set beforehand to show that the check clears a flag left over from earlier use of the list.
    lista.tem_criticas = true;
    EXPECT_TRUE(ConsisteEquipes(*dm, lista));
    EXPECT_FALSE(lista.tem_criticas);
    EXPECT_TRUE(lista.criticas.isEmpty());
    EXPECT_TRUE(ocorrenciasGravadas(inst).isEmpty());
    EXPECT_EQ(dm->RetornaUsuario(), "TOLV");
    EXPECT_FALSE(dm->ibtUpdates().active());
}

TEST(TeamLinks, AFailedWriteIsShownAndTheCheckGoesOn)
{
    Instalacao inst;
    redeDeEquipes(inst);
    // A finding that cannot be stored (its module name is too long for the
    // column) still reaches the list; the teams are marked all the same.
    auto dm = dmtest::conectado();
    QString usuario;
    // The test opens the transaction itself because it calls GravaOcorrenciaEquipe directly,
    // without ConsisteEquipes around it.
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    TTRMORV02 o = achado("E4", "355030000400000001", "0500", "T4", "P2");
    o.nome_mod = "NOME_DE_MODULO_LONGO";
    EXPECT_FALSE(GravaOcorrenciaEquipe(*dm, o));
    // Committing after the failed write keeps the team mark made in the same transaction, which
    // the last check then reads from the file.
    dm->FinalizaTransacao(true);
    // Stops the test here if no message was shown, since last() must not be called on an empty
    // list.
    ASSERT_FALSE(inst.mensagens.entries.isEmpty());
    EXPECT_TRUE(inst.mensagens.entries.last().text.contains("trmorv02"));
    EXPECT_TRUE(inst.log().contains("uDmMain - GravaOcorrenciaEquipe - 002 - "));
    EXPECT_TRUE(ocorrenciasGravadas(inst).isEmpty());
    // T4 was seeded at '2', so the '1' can only come from the call whose insert failed.
    EXPECT_TRUE(statusEquipes(inst).contains("E4:0004/00000001:1"));
}
