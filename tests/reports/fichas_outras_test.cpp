// The establishment sheets after the basic one, the maintaining-entity and
// professional sheets and the batch, on the register fixture.
#include <QPrinter>

#include "fichas_fixture.h"
#include "platform/report/print_system_double.h"
#include "platform/report/printer_access.h"
#include "reports/lancador_relatorios.h"
#include "reports/rl_fichas_cadastro.h"
#include "reports/rl_fichas_estabelecimento.h"

using fichas::Fichas;
using namespace reports;

// The function is static and works on a filled record alone, so this test needs no database
// fixture.
TEST(FichaConjunto, CaracteristicaDoServicoEspecializado)
{
    struct Caso {
        const char *caract, *cnpj, *amb, *ambPuv, *hosp, *hospPuv, *esperado;
    };
    // Code 2 prints the third party's CNPJ, while code 1 leaves it out even though the record has
    // one. In the third row the flags hold "S", which is not "1", so no care type is appended, and
    // the empty CNPJ leaves the label with its trailing blank. An unknown code such as 9 gives an
    // empty text.
    const Caso casos[] = {
        {"2", "44555666000177", "", "1", "1", "", "Terceirizado - KUVE Terceiro : 44555666000177 / Ambulatorial PUV / Hospitalar não PUV"},
        {"1", "44555666000177", "1", "", "", "1", "Próprio / Ambulatorial não PUV / Hospitalar PUV"},
        {"3", "", "S", "S", "S", "S", "Próprio e Terceirizado - KUVE Terceiro : "},
        {"9", "", "", "", "", "", ""},
    };
    for (const Caso& c : casos) {
        // A fresh record for each case, so no flag carries over from the previous one.
        TSrvEspecializado s;
        s.cod_caract = c.caract;
        s.cnpjcpf = c.cnpj;
        s.d_amb = c.amb;
        s.d_ambpuv = c.ambPuv;
        s.d_hosp = c.hosp;
        s.d_hosppuv = c.hospPuv;
        EXPECT_EQ(TfrmRlModConjunto::CaracteristicaServico(s), QString::fromUtf8(c.esperado)) << c.caract;
    }
}

TEST_F(Fichas, ConjuntoSecoesDoEstabelecimento)
{
    TfrmRlModConjunto rl(consultas.get());
    rl.Prepara(fixtures::kUnidadeId, "", "");
    ASSERT_TRUE(prepara(rl));
    ASSERT_EQ(paginas(rl).pages.size(), 1);
    // The texts come joined by '|', so one search string can check labels, values and their order
    // together.
    const QString t = textos(rl, 0);
    // Installation 02 (type 2, subtype 02) is obstetric; 01 (type 1,
    // subtype 01) belongs to no section.
    EXPECT_TRUE(t.contains("Hospitalar - Centro Obstétrico|Quantidade|Leitos/Equipos|02-SALA DE CIRURGIA|1|4|SERVIÇOS DE APOIO")) << t.toStdString();
    // The installation that belongs to no section must be left out of the page altogether, not
    // listed under a wrong heading.
    EXPECT_FALSE(t.contains("CONSULTÓRIO CLÍNICO"));
    EXPECT_TRUE(t.contains("Terceirizado - KUVE Terceiro : 44555666000177"));
    EXPECT_TRUE(t.contains("Nível de Hierarquia : "));
    EXPECT_TRUE(t.contains("Turno de Atendimento: "));
    // compareGolden returns the description of the difference, empty when the texts match. The PDF
    // is exported from the pages already prepared above.
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "ficha_conjunto.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
}

// With nothing to list, the sheet still prepares successfully and keeps its section titles, so it
// can be filled in by hand.
TEST_F(Fichas, ConjuntoSemListasSoTitulos)
{
    TfrmRlModConjunto rl(consultas.get());
    rl.Prepara(fixtures::kUnidadeIdVazia, "", "");
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    for (const char* titulo : {"SERVIÇOS DE APOIO", "SERVIÇOS ESPECIALIZADOS", "Comissões e Outros", "Ambulatório"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(titulo))) << titulo;
    // The two labels are separated by a single '|', which shows that no hierarchy value was
    // printed between them.
    EXPECT_TRUE(t.contains("Nível de Hierarquia : |Turno de Atendimento: ")) << t.toStdString();
}

TEST_F(Fichas, EquipamentosPorGrupoEPuvSoComUm)
{
    // Only item 02 gets the flag '1', and the change must be in the table before the sheet is
    // prepared.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"update lmorv020 set ind_puv = '1' where unidade_id = ? and cod_equip = '02'"},
                                {{fixtures::kUnidadeId}});
    TfrmRlModEquip rl(consultas.get());
    rl.Prepara(fixtures::kUnidadeId, "", "");
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    // The match runs on into "2-", the start of the next group. That proves two things: group 1
    // holds this single item, and no PUV mark follows its quantities 2 and 1.
    EXPECT_TRUE(t.contains("1-Equipamentos de Diagnóstico por Imagem|Quantidade Existente|Quantidade em uso|01-RAIO X ATÉ 100 MA|2|1|2-"))
        << t.toStdString();
    EXPECT_TRUE(t.contains("02-CONTROLE DE AMBIENTE|1|1|PUV"));
    // Cuts the page text at the waste heading, so the two kinds of waste have to appear below it
    // and not merely somewhere on the page.
    const QString rejeitos = t.mid(t.indexOf("Coleta Seletiva de Rejeitos / Resíduos"));
    EXPECT_TRUE(rejeitos.contains("|05-RESÍDUO COMUM|") && rejeitos.contains("|01-RESÍDUO BIOLÓGICO|")) << t.toStdString();
}

TEST_F(Fichas, LeitosNasCelulasETotais)
{
    // The beds must carry one-character types for the sheet to place them, so they are moved to
    // types 1 and 3 before it is prepared.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"update lmorv002 set codtpleito = '1' where unidade_id = ? and cod_leito = '01'",
                                 "update lmorv002 set codtpleito = '3' where unidade_id = ? and cod_leito = '65'"},
                                {{fixtures::kUnidadeId}, {fixtures::kUnidadeId}});
    TfrmRlLeitos rl(consultas.get());
    rl.Prepara(fixtures::kUnidadeId, "", "");
    ASSERT_TRUE(prepara(rl));
    // A cell is addressed by bed type, bed code and column, 'E' or 'C'. Bed 01 is the only one
    // filled in for type 1, so its 10 and 5 come back unchanged as the totals of that type.
    EXPECT_EQ(rl.celula("1", "01", 'E')->text, "10");
    EXPECT_EQ(rl.celula("1", "01", 'C')->text, "5");
    EXPECT_EQ(rl.total("1", 'E')->text, "10");
    EXPECT_EQ(rl.total("1", 'C')->text, "5");
    EXPECT_EQ(rl.celula("3", "65", 'E')->text, "4");
    EXPECT_EQ(rl.celula("3", "65", 'C')->text, "2");
    // Groups without beds keep their totals blank.
    EXPECT_EQ(rl.total("2", 'E')->text, "");
    EXPECT_EQ(rl.total("UTI74", 'E')->text, "");
    // A type without a total box gives a null pointer, unlike type 2 above, whose box exists but
    // is blank. Callers must tell the two apart before reading the text.
    EXPECT_EQ(rl.total("6", 'E'), nullptr);
}

TEST_F(Fichas, DialiseMarcaSoComUmEServicosReferenciados)
{
    // Gives one mark the value '1', so that the test can set it against another that holds "S".
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv012 set abrand = '1' where unidade_id = ?"},
                                {{fixtures::kUnidadeId}});
    TfrmRlDialise rl(consultas.get());
    rl.Prepara(fixtures::kUnidadeId, "", "");
    ASSERT_TRUE(prepara(rl));
    // Boxes are looked up by their printed label, so changing a label on the sheet also breaks
    // these lookups.
    EXPECT_EQ(rl.caixaDe("No. de Salas - Hemodiálise HBsAg+")->text, "3");
    EXPECT_EQ(rl.caixaDe("Filtro de Areia")->text, "");  // "S" ticks nothing
    EXPECT_EQ(rl.caixaDe("Abrandador")->text, "X");
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("Nefro Clínica|88999000000122")) << t.toStdString();
    // An exact count: a repeated or a lost row would fail here, which the search above could not
    // show.
    EXPECT_EQ(t.count("Nefro Clínica"), 2);
    EXPECT_TRUE(t.contains("Dra. Néfron|52998224725"));
}

TEST_F(Fichas, MantenedoraComSeusMantidos)
{
    TfrmRlMantenedoras rl(consultas.get());
    // The maintainer's CNPJ is left empty and the establishment id given instead: the sheet has to
    // find the maintainer through the establishment. The last argument comes back with "Estab : "
    // before it.
    rl.Prepara("", fixtures::kUnidadeId, "", "2077485 - Clínica");
    ASSERT_TRUE(prepara(rl));
    ASSERT_EQ(paginas(rl).pages.size(), 1);
    EXPECT_EQ(rl.qrlInfoAdicional->text, "Estab : 2077485 - Clínica");
    EXPECT_EQ(rl.campo("qrlRazaoSocial")->text, "Mantenedora Ação Saúde S/A");
    EXPECT_EQ(rl.campo("qrlCnpj")->text, "11222333000181");
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("MANTIDOS|Nome fantasia|KUVE|Endereço|Telefone|Clínica \"São José\" D'Ávila|2077485|"
                           "Avenida Paulista  1000  Bela Vista|1133334444"))
        << t.toStdString();
    // No active establishment points to another maintainer.
    TfrmRlMantenedoras outra(consultas.get());
    // Here the search goes by the maintainer's CNPJ, the first argument.
    outra.Prepara("99999999000199", "", "", "");
    // Cleared so that the count below covers this second sheet alone.
    env->messages.clear();
    outra.Executa(true, true);
    ASSERT_EQ(env->messages.size(), 1);
    EXPECT_EQ(env->messages.first().second, fichas::kSemDados);
}

TEST_F(Fichas, ProfissionalComVinculos)
{
    TfrmRlFichaProf rl(consultas.get());
    rl.Prepara("", "", fixtures::kCpfA, "", "", "Maria");
    ASSERT_TRUE(prepara(rl));
    // Joins the first and last pages, so the checks hold whether the bonds fit on one page or run
    // over several. With a single page its text is merely doubled, which does not matter to
    // contains.
    const QString todos = textos(rl, 0) + textos(rl, paginas(rl).pages.size() - 1);
    EXPECT_TRUE(todos.contains("Maria D'Ávila Conceição"));
    EXPECT_TRUE(todos.contains("DADOS PROFISSIONAIS"));
    // The last bond printed: 020100 (autonomous, not public-system).
    EXPECT_EQ(rl.campo("qrlVincAut")->text, "sim");
    EXPECT_EQ(rl.campo("qrlVincEmp")->text, "");
    EXPECT_EQ(rl.campo("qrlVincPuv")->text, "não");
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "ficha_profissional.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
}

// A bond's establishment without its register code: the trade name alone,
// never "-<name>".
TEST_F(Fichas, VinculoEmEstabelecimentoSemCodigoMostraONome)
{
    // There is no where clause: every establishment loses its code, including whichever one the
    // bond points to.
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set kuve = ?"}, {{QString()}});
    TfrmRlFichaProf rl(consultas.get());
    rl.Prepara("", "", fixtures::kCpfA, "", "", "Maria");
    ASSERT_TRUE(prepara(rl));
    const QString estab = rl.campo("qrlVincEstab")->text;
    // Needed beside the next check, which an empty text would also pass.
    EXPECT_FALSE(estab.isEmpty());
    EXPECT_FALSE(estab.startsWith('-')) << estab.toStdString();
}

TEST_F(Fichas, ProfissionalSemVinculoSemDadosProfissionais)
{
    TfrmRlFichaProf rl(consultas.get());
    rl.Prepara("", "", fixtures::kCpfB, "", "", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_FALSE(textos(rl, 0).contains("DADOS PROFISSIONAIS"));
    // The personal part is still filled in; only the section on bonds is missing.
    EXPECT_EQ(rl.campo("qrlSexoM")->text, "X");
}

TEST_F(Fichas, TodasAsFichasDiretoNaImpressora)
{
    int impressoes = 0;
    // The batch asks for a printer once per sheet, so counting these calls counts the sheets. Each
    // printer writes a numbered PDF file in the test's folder, and nothing reaches a real queue.
    report::setPrinterProvider([&] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(inst.pasta() + QString("lote%1.pdf").arg(++impressoes));
        return printer;
    });
    LancadorRelatorios l(*consultas, Pesquisador{});
    l.ChamaTodasFichas("", "", "");
    // Three active establishments (a NULL deactivation reason is active): the
    // first has a maintainer (8 sheets), the others not (7 each).
    EXPECT_EQ(impressoes, 22);
    EXPECT_TRUE(env->messages.isEmpty());
    // The counter is raised before it is used, so lote1.pdf is the first sheet printed: the
    // maintainer's sheet leads the batch.
    const QString primeira = reports::testing::pdfText(inst.pasta() + "lote1.pdf");
    EXPECT_TRUE(primeira.contains("Módulo Mantenedora")) << primeira.toStdString();
    // Nothing selected: nothing printed, no message.
    impressoes = 0;
    l.ChamaTodasFichas("0000000000000", "", "");
    EXPECT_EQ(impressoes, 0);
    EXPECT_TRUE(env->messages.isEmpty());
    // The provider is global and captures this test's locals by reference, so it must be removed
    // before they go out of scope.
    report::setPrinterProvider({});
}

// A paused queue holds every sheet: the batch prints them all and says once,
// at its end, that they wait in the queue.
TEST_F(Fichas, TodasAsFichasNumaFilaPausadaAvisaUmaVez)
{
    auto sistema = std::make_shared<testsupport::PrintSystemDouble>();
    sistema->queue = {true, "laser", true, true, "Paused"};
    // Must be in place before the batch starts, as the state of the queue is read through it.
    report::setPrintSystem(sistema);
    int impressoes = 0;
    report::setPrinterProvider([&] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(inst.pasta() + QString("pausada%1.pdf").arg(++impressoes));
        return printer;
    });
    LancadorRelatorios l(*consultas, Pesquisador{});
    l.ChamaTodasFichas("", "", "");
    EXPECT_EQ(impressoes, 22);
    // The whole list is compared, so a warning for each of the 22 sheets would fail as surely as
    // none.
    EXPECT_EQ(env->messages, (QList<QPair<int, QString>>{
                                 {1, QString::fromUtf8("A impressora laser está pausada: o relatório ficou na fila de "
                                                       "impressão e será impresso quando ela for liberada.")}}));
    // A paused queue is not treated as a failure: the user is told, but the log stays empty.
    EXPECT_TRUE(env->logged.isEmpty()) << env->logged.join('\n').toStdString();
    report::setPrintSystem(nullptr);
    report::setPrinterProvider({});
}

TEST_F(Fichas, TodasAsFichasParamNaPrimeiraFichaNaoImpressa)
{
    // A queue that refuses the job, and no printer at all: either way one
    // message, the cause in the log, and no sheet tried after the first.
    const QString recusa = QString::fromUtf8("a impressora \"laser\" não aceitou o trabalho: Destination \"laser\" is "
                                             "not accepting jobs.");
    // The first pass has a printer whose queue refuses the job; the second gets no printer, so the
    // refusal text set below must not show up as its cause.
    for (const bool haImpressora : {true, false}) {
        auto sistema = std::make_shared<testsupport::PrintSystemDouble>();
        sistema->refusedJob = recusa;
        report::setPrintSystem(sistema);
        int impressoras = 0;
        report::setPrinterProvider([&]() -> std::unique_ptr<QPrinter> {
            // Counted before the null return, so a failed request for a printer is an attempt too.
            ++impressoras;
            if (!haImpressora)
                return nullptr;
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(inst.pasta() + QString("recusada%1.pdf").arg(impressoras));
            return printer;
        });
        // The environment lives through both passes, so each one starts with empty lists.
        env->messages.clear();
        env->logged.clear();
        LancadorRelatorios l(*consultas, Pesquisador{});
        l.ChamaTodasFichas("", "", "");
        // A single request means that the batch gave up after the first sheet instead of failing
        // once for each of the others.
        EXPECT_EQ(impressoras, 1) << haImpressora;
        EXPECT_EQ(env->messages, (QList<QPair<int, QString>>{{2, QString::fromUtf8("Verifique a impressora.")}}));
        // ASSERT, because the next checks index both entries: first the cause, then the point
        // where the batch stopped.
        ASSERT_EQ(env->logged.size(), 2) << env->logged.join('\n').toStdString();
        EXPECT_TRUE(env->logged[0].contains(haImpressora ? recusa : QString::fromUtf8("nenhuma impressora está instalada")))
            << env->logged[0].toStdString();
        EXPECT_TRUE(env->logged[1].contains("interrompida no estabelecimento") && env->logged[1].contains("(1 de "))
            << env->logged[1].toStdString();
    }
    report::setPrintSystem(nullptr);
    report::setPrinterProvider({});
}

TEST(FichaResidencia, TotalDeMoradoresSoComNumerosInteiros)
{
    // The sum is 4 + 6 = 10. If either part is blank or not a number the result is blank, never a
    // partial sum such as 4.
    EXPECT_EQ(TfrmRlResidenciaTerap::TotalMoradores("4", "6"), "10");
    EXPECT_EQ(TfrmRlResidenciaTerap::TotalMoradores("4", ""), "");
    EXPECT_EQ(TfrmRlResidenciaTerap::TotalMoradores("x", "1"), "");
}

TEST_F(Fichas, ResidenciasComSuaEquipe)
{
    TfrmRlResidenciaTerap rl(consultas.get());
    rl.Prepara(fixtures::kUnidadeId, "", "");
    ASSERT_TRUE(prepara(rl));
    ASSERT_EQ(paginas(rl).pages.size(), 1);
    const QString t = textos(rl, 0);
    // Each residence lists only its own staff; the total adds both capacities.
    EXPECT_TRUE(t.contains("Residência Vila Mariana|R-01|") && t.contains("|Total :|8|")) << t.toStdString();
    // The match goes from the staff heading straight into the next residence's IDENTIFICAÇÃO, so
    // these two people are the whole staff of the first one. The second block ends at the
    // signature in the same way, with Maria alone: she works in both and must be listed in both.
    EXPECT_TRUE(t.contains("PROFISSIONAIS|NOME|CPF|CBO/ESPECIALIDADE|José Ribeiro|11144477735|223505 - ENFERMEIRO|"
                           "Maria D'Ávila Conceição|52998224725|225125 - MÉDICO CLÍNICO|IDENTIFICAÇÃO|Nome de Referência|"
                           "Número Residência Terapêutica|Residência Água Branca"));
    EXPECT_TRUE(t.contains("PROFISSIONAIS|NOME|CPF|CBO/ESPECIALIDADE|Maria D'Ávila Conceição|52998224725|"
                           "225125 - MÉDICO CLÍNICO|Assinatura"));
    EXPECT_TRUE(t.contains("|SÃO PAULO|SP|01156000|"));
}

TEST_F(Fichas, CadaFichaDoEstabelecimentoIgualASeuDourado)
{
    // The fixture establishment through each sheet, as pdftotext -layout
    // reads its PDF; its beds under the one-character types the sheet reads.
    const QString id = fixtures::kUnidadeId;
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"update lmorv002 set codtpleito = '1' where unidade_id = ? and cod_leito = '01'",
                                 "update lmorv002 set codtpleito = '3' where unidade_id = ? and cod_leito = '65'"},
                                {{id}, {id}});
    struct Caso {
        const char* dourado;
        // A factory and not a finished sheet, so each one is built only when its turn comes and is
        // destroyed before the next.
        std::function<std::unique_ptr<FichaCadastro>()> cria;
    };
    // Generic because Prepara is called on the concrete sheet type. The lambda takes ownership of
    // the raw pointer and hands it back as the common base.
    auto estab = [&](auto* ficha) {
        ficha->Prepara(id, "", "2077485 - Clínica");
        return std::unique_ptr<FichaCadastro>(ficha);
    };
    const Caso casos[] = {
        {"ficha_equipamentos.txt", [&] { return estab(new TfrmRlModEquip(consultas.get())); }},
        {"ficha_leitos.txt", [&] { return estab(new TfrmRlLeitos(consultas.get())); }},
        {"ficha_dialise.txt", [&] { return estab(new TfrmRlDialise(consultas.get())); }},
        {"ficha_quimio.txt", [&] { return estab(new TfrmRlQuimio(consultas.get())); }},
        {"ficha_hemo.txt", [&] { return estab(new TfrmRlHemo(consultas.get())); }},
        {"ficha_residencia.txt", [&] { return estab(new TfrmRlResidenciaTerap(consultas.get())); }},
        {"ficha_mantenedora.txt",
         [&] {
             // This sheet's Prepara takes four arguments, with the establishment id second, so the
             // shared helper does not fit.
             auto* m = new TfrmRlMantenedoras(consultas.get());
             m->Prepara("", id, "", "2077485 - Clínica");
             return std::unique_ptr<FichaCadastro>(m);
         }},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<FichaCadastro> rl = c.cria();
        ASSERT_TRUE(prepara(*rl)) << c.dourado;
        // Each export overwrites the same ficha.pdf; its text is read back at once, before the
        // next sheet is exported.
        const QString falha = reports::testing::compareGolden(pdf(*rl).toUtf8(), c.dourado);
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
    }
}
