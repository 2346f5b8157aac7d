// The report launcher over every code: which option dialog it asks, which
// form it runs, the order of the values the form receives, and which codes
// open a report in this version. The expected rows are typed in whole.
#include <QtTest>

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "reports/lancador_relatorios.h"
#include "report_test_support.h"

using namespace reports;

namespace {

// One row of the expected table, kept apart from the launcher's own table so that the two can be
// compared. Adding a report means a row here as well as in the launcher's table, and its code in
// kDisponiveis once the report can be opened.
struct Esperado {
    int codigo;
    Dialogo dialogo;
    // Empty for a code that has no form class of its own in the table, as with 2011080 and
    // 2012010; the first is available all the same, the second is not.
    const char* formulario;
    // The values by what they name: estab, mun, cnpj, prof, cbo, hab, seg,
    // segmun, tipoeq, radio, radioprof, sel, codigo, srv, dssrv, cls, dscls,
    // or a literal in quotes; "" is the empty text.
    QStringList valores;
};

// The list is built on the first call and returned by reference, so the tests loop over one
// shared, read-only copy.
const QList<Esperado>& esperados()
{
    using D = Dialogo;
    // The order inside the last braces is what is tested, since the form takes its values by
    // position. For example, 2011010 expects establishment, municipality, a fixed empty text and
    // the selection text, while 2015000 expects the CNPJ before the establishment.
    static const QList<Esperado> e = {
        {2011010, D::Geral, "TfrmRlModBasico", {"estab", "mun", "", "sel"}},
        {2011020, D::Geral, "TfrmRlModConjunto", {"estab", "mun", "sel"}},
        {2011030, D::Geral, "TfrmRlLeitos", {"estab", "mun", "sel"}},
        {2011040, D::Geral, "TfrmRlModEquip", {"estab", "mun", "sel"}},
        {2011050, D::Geral, "TfrmRlDialise", {"estab", "mun", "sel"}},
        {2011060, D::Geral, "TfrmRlQuimio", {"estab", "mun", "sel"}},
        {2011070, D::Geral, "TfrmRlHemo", {"estab", "mun", "sel"}},
        {2011160, D::Geral, "TfrmRlResidenciaTerap", {"estab", "mun", "sel"}},
        {2011080, D::Geral, "", {"estab", "mun", ""}},
        {2015000, D::Geral, "TfrmRlMantenedoras", {"cnpj", "estab", "mun", "sel"}},
        {2012000, D::Geral, "TfrmRlFichaProf", {"estab", "mun", "prof", "", "radioprof", "sel"}},
        {2011090, D::Geral, "TfrmRlEndUnidades", {"estab", "mun"}},
        {2011170, D::Geral, "TfrmRlEstabPorGestao", {"radiomun", "mun"}},
        {2011180, D::Geral, "TfrmRlEstabDesativados", {"mun", "sel"}},
        {2011150, D::Nenhum, "TfrmRlEstabExcluidos", {}},
        {2011110, D::Geral, "TfrmRlInfoExport", {"codigo", "estab", "mun", "'3'", "sel"}},
        {2011120, D::Geral, "TfrmRlInfoExport", {"codigo", "estab", "mun", "'2'", "sel"}},
        {2012030, D::Geral, "TfrmRlInfoExport", {"codigo", "estab", "mun", "'2'", "sel"}},
        {2012040, D::Geral, "TfrmRlInfoExport", {"codigo", "estab", "mun", "'3'", "sel"}},
        {2015010, D::Geral, "TfrmRlInfoExport", {"codigo", "estab", "mun", "'2'", "sel"}},
        {2015020, D::Geral, "TfrmRlInfoExport", {"codigo", "estab", "mun", "'3'", "sel"}},
        {2030010, D::Nenhum, "TfrmRlEstabRejeit", {}},
        {2030020, D::Geral, "TfrmRlAnaliseCriticas", {"mun", "sel"}},
        {2030030, D::Nenhum, "TfrmRlAnaliseCriticasMun", {}},
        {2011130, D::Nenhum, "TfrmRlEstabCnpjDup", {}},
        {2015040, D::Nenhum, "TfrmRlMantCnpjDup", {}},
        {2012070, D::Nenhum, "TfrmRlProfCpfDup", {}},
        {2011207, D::Geral, "TfrmRlEstabporResidTerapeutica", {"estab", "mun", "sel"}},
        {2020010, D::Geral, "TfrmRlSrvTerceirizado", {"estab", "mun", "sel"}},
        {2011140, D::ServicoClassificacao, "TfrmRlEstabServEspec", {"srv", "dssrv", "cls", "dscls"}},
        {2013000, D::ServicoClassificacao, "TfrmRlEquipesSrvClass", {"srv", "dssrv", "cls", "dscls"}},
        {2011190, D::Geral, "TfrmRlEstabporTipoSubTipo", {"estab", "mun", "sel"}},
        {2011200, D::Geral, "TfrmRlEstabporNivelAtencao", {"estab", "mun", "radio", "sel"}},
        {2020090, D::Geral, "TfrmRlTipodeEquipporEstab", {"estab", "mun", "sel"}},
        {2011201, D::Geral, "TfrmRlKuveNaoValidos", {"mun"}},
        {2011202, D::Geral, "TfrmRlEstabporHabilitacao", {"codigo", "estab", "mun", "hab", "sel"}},
        {2011203, D::Geral, "TfrmRlEstabporHabilitacao", {"codigo", "estab", "mun", "hab", "sel"}},
        {2011204, D::Geral, "TfrmRlEstabporHabilitacao", {"codigo", "estab", "mun", "hab", "sel"}},
        {2011205, D::Geral, "TfrmRlEstabporHabilitacao", {"codigo", "estab", "mun", "hab", "sel"}},
        {2011208, D::Geral, "TfrmRlEstabporHabilitacao", {"codigo", "estab", "mun", "hab", "sel"}},
        {2013030, D::Geral, "TfrmRlContratosPorCNPJ", {"estab", "sel"}},
        {2020030, D::Geral, "TfrmRlTotAtendPrestado", {"mun", "sel"}},
        {2020040, D::Geral, "TfrmRlTotGestao", {"mun", "sel"}},
        {2020050, D::Geral, "TfrmRlTotGestaoDet", {"mun", "sel"}},
        {2020060, D::Geral, "TfrmRlCargaHorProfPuv", {"estab", "mun", "sel", "codigo"}},
        {2020070, D::Geral, "TfrmRlCargaHorProfPuv", {"estab", "mun", "sel", "codigo"}},
        {2020020, D::Geral, "TfrmRlProfPorEsp", {"estab", "mun", "sel"}},
        {2020080, D::Equipes, "TfrmRlTotEquipesporTipo", {"mun", "seg", "segmun", "estab", "tipoeq", "sel"}},
        {2012060, D::Equipes, "TfrmRlProfporEquipe", {"mun", "seg", "segmun", "estab", "tipoeq", "sel"}},
        {2012200, D::Geral, "TfrmRlProfPorEstab", {"estab", "mun", "sel"}},
        {2012100, D::Geral, "TfrmRlProfPuvNaoPuv", {"estab", "mun", "sel"}},
        {2012900, D::Geral, "TfrmRlProfNaoPuvEmEstabPUV", {"estab", "mun", "sel"}},
        {2012095, D::Geral, "TfrmRlProfPorCBO", {"estab", "mun", "cbo", "sel", ""}},
        {2012090, D::Geral, "TfrmRlProfPorCBO_1999A", {"estab", "mun", "sel", ""}},
        {2012940, D::Geral, "TfrmRlProfPorEstabPorCBO", {"estab", "mun", "cbo", "sel", ""}},
        {2012080, D::Geral, "TfrmRlProfPorTpVinculacao", {"estab", "mun", "hab", "sel", ""}},
        {2012300, D::Geral, "TfrmRlProfMais2VincPubl", {"prof", "sel"}},
        {2012400, D::Geral, "TfrmRlProfMais5VincPriv", {"prof", "sel"}},
        {2012500, D::Geral, "TfrmRlProfWIBMais3Estab", {"prof", "sel"}},
        {2012910, D::Nenhum, "TfrmRlProfLUMEDA", {"'LUMEDA'"}},
        {2012920, D::Nenhum, "TfrmRlProfLUMEDA", {"'BOLVERA'"}},
        {2012930, D::Geral, "TfrmRlProfCritLotBolvera", {"estab", "mun", "sel"}},
        {2013010, D::Profissional, "TfrmRlEquipesPorProf", {"prof", "sel"}},
        {2013020, D::Geral, "TfrmRlEquipesPorEstab", {"estab", "mun", "sel"}},
        {2013040, D::Geral, "TfrmRlEquipesDesativadas", {"estab", "mun", "sel"}},
        {2012950, D::Geral, "TfrmRlProfDesligadosEquipe", {"estab", "mun", "sel"}},
        {2012960, D::Geral, "TfrmRlProfDesligadosEstab", {"estab", "mun", "prof", "sel"}},
        {2012600, D::Profissional, "TfrmRlJustificativasPorProf", {"prof", "sel"}},
        {2012700, D::Nenhum, "TfrmRlProfJUX", {"'False'"}},
        {2012800, D::Nenhum, "TfrmRlProfJUX", {"'True'"}},
        {2012050, D::Nenhum, "TfrmRlProfSemVinc", {}},
        {2012010, D::Geral, "", {}},
    };
    return e;
}

// The codes whose report this version has.
const QList<int> kDisponiveis = {2011010, 2011020, 2011030, 2011040, 2011050, 2011060, 2011070, 2011080,
                                 2015000, 2012000, 2011090, 2011140, 2013000, 2011160, 2011180, 2011150,
                                 2011110, 2011120, 2012030, 2012040, 2015010, 2015020, 2011130, 2015040,
                                 2012070, 2011207, 2020010, 2030010, 2030020, 2030030, 2020020, 2020060,
                                 2020070, 2011170, 2020030, 2020040, 2020050, 2011190, 2011200, 2020090,
                                 2011201, 2011202, 2011203, 2011204, 2011205, 2011208, 2013030,
                                 2020080, 2012060, 2012200, 2012100, 2012900, 2012095, 2012090, 2012940,
                                 2012080, 2012300, 2012400, 2012500, 2012910, 2012920, 2012930, 2013040,
                                 2013020, 2012960, 2012600, 2012700, 2012800, 2012050, 2012950, 2013010};

// A launcher whose dialogs answer from a script and whose launches are
// recorded instead of run.
class LancadorGravado : public LancadorRelatorios {
public:
    using LancadorRelatorios::LancadorRelatorios;

    // The scripted answer, handed out unchanged at each question until a test alters it. Fields
    // that a test does not set keep the defaults of SelecaoRelatorio.
    SelecaoRelatorio resposta;
    // False plays the user cancelling the dialog.
    bool confirma = true;
    // Dialogs asked, in order, including cancelled ones. The list grows over the whole test, so a
    // test that makes several calls clears it before comparing.
    QList<Dialogo> perguntas;
    // Form name and values of each launch, in order. Like perguntas, it accumulates until cleared.
    QList<QPair<QString, QStringList>> lancados;

protected:
    // Stands in for showing a dialog. The question is recorded before the answer is given, so a
    // cancelled one still counts, and the whole selection is overwritten, whatever the launcher
    // had put in it. The code passed as second argument is not recorded.
    bool escolhe(Dialogo d, int, SelecaoRelatorio& s) override
    {
        perguntas << d;
        s = resposta;
        return confirma;
    }
    // Does not call the base class, so no form is created and the tests see just what would have
    // been handed to it.
    void lanca(const LinhaRelatorio& linha, const QStringList& valores) override
    {
        lancados << qMakePair(linha.formulario, valores);
    }
};

// One answer of a dialog, and what each named value becomes under it.
struct Caso {
    // The kind of filter chosen in the dialog, which decides where the key goes. "T" goes with an
    // empty nome: no filter, so the key is expected in none of the general dialog's values.
    QString tipo;
    QString nome;  // the value that receives the key
};

}  // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test, except init(),
// which it runs before each of them. A new test therefore has to be declared in this section to be
// run.
class TstLancador : public QObject {
    Q_OBJECT
private slots:
    void init();
    void tabelaCobreCadaCodigo();
    void valoresNaOrdemDoFormulario();
    void codigosDisponiveis();
    void relatorioAusenteRecusadoSemPergunta();
    void codigoSemRelatorioPerguntaENadaInicia();
    void cancelarNaoLanca();
    void servicoDoMenuSoComServico();

private:
    // Holds the messages the launcher shows, as pairs whose second part is the text. The launcher
    // is built on m_consultas, which is built on m_dm; members are destroyed in reverse order of
    // declaration, so at the end the launcher goes first.
    std::shared_ptr<testing::RecordingEnvironment> m_env;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TdmMain> m_dm;
    std::unique_ptr<TdmConsultas> m_consultas;
    std::unique_ptr<LancadorGravado> m_l;
};

// Gives each test a new launcher and a new environment, so the recorded lists start empty,
// confirma starts true, and nothing a test scripts reaches the next one.
void TstLancador::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // QTemporaryDir::path() has no separator at its end, so one is added for the environment's
    // folder.
    m_env = testing::installEnvironment(m_dir->path() + "/");
    m_dm = std::make_unique<TdmMain>();
    m_consultas = std::make_unique<TdmConsultas>(*m_dm);
    // A default Pesquisador is enough, because the overridden escolhe answers without using it.
    m_l = std::make_unique<LancadorGravado>(*m_consultas, Pesquisador{});
}

void TstLancador::tabelaCobreCadaCodigo()
{
    // The loop below only finds rows missing from the launcher's table; comparing the sizes also
    // catches a row there that is not expected here.
    QCOMPARE(tabelaRelatorios().size(), esperados().size());
    for (const Esperado& e : esperados()) {
        const LinhaRelatorio* l = linhaRelatorio(e.codigo);
        // QVERIFY2 leaves the test on failure, so the lines below never follow a null row. The
        // code is given as the message, as the loop would not otherwise show which one failed.
        QVERIFY2(l, qPrintable(QString::number(e.codigo)));
        QCOMPARE(int(l->dialogo), int(e.dialogo));
        QCOMPARE(l->formulario, QString::fromLatin1(e.formulario));
        QCOMPARE(l->valores.size(), e.valores.size());
        // A code outside the general dialog's list never shows it.
        const bool semGeral = codigosSemDialogoGeral().contains(e.codigo);
        // The exclusion list must hold exactly the codes with another dialog or none, apart from
        // 2013000: that one asks for service and classification and yet is not in the list. So
        // 2011150 must be in it, while 2011010 and 2013000 must not.
        QCOMPARE(semGeral, e.dialogo != Dialogo::Geral && e.codigo != 2013000);
    }
}

// Works on valoresDoRelatorio alone, with no dialog or launch. Each field of the selection gets
// its own marker text, so a value in the wrong position shows up in the comparison.
void TstLancador::valoresNaOrdemDoFormulario()
{
    // Each run puts the key in one place; together the runs show every
    // value's position.
    const QList<Caso> casos = {{"T", ""},          {"1001000", "estab"}, {"1001111", "mun"},
                               {"1001110", "mun"}, {"1003000", "cnpj"},  {"1002000", "prof"},
                               {"1001150", "cbo"}, {"1003004", "hab"},   {"1001114", "hab"},
                               {"1001370", "seg"}, {"1001420", "tipoeq"}};
    for (const Esperado& e : esperados()) {
        const LinhaRelatorio* l = linhaRelatorio(e.codigo);
        // A row without a launcher has no values to build.
        if (l->lancador.isEmpty())
            continue;
        // Two filter kinds may feed one value: 1001111 and 1001110 both put the key in the
        // municipality, 1003004 and 1001114 both in hab.
        for (const Caso& c : casos) {
            SelecaoRelatorio s;
            s.tipo = c.tipo;
            s.chave = "CHAVE";
            s.selecao = "SEL";
            s.radio = "2";
            s.radioProf = "1";
            s.extra = "SEGMUN";
            s.servico = "SRV";
            s.dsServico = "DSSRV";
            s.classificacao = "CLS";
            s.dsClassificacao = "DSCLS";
            QStringList esperado;
            // Turns the names into the texts expected under this case. With 1002000, code 2012000
            // gives "", "", "CHAVE", "", "1", "SEL". Two names have conditions: radiomun is "2"
            // only when the key is a municipality, and prof takes the key under any filter kind if
            // the report asks the professional dialog. The last branch tests for an empty name
            // first, since under "T" the empty nome would otherwise match a fixed empty value and
            // expect the key there.
            for (const QString& v : e.valores) {
                // A quoted entry is a literal passed without its quotes: "'3'" has three
                // characters, so mid(1, 1) leaves 3.
                if (v.startsWith('\''))
                    esperado << v.mid(1, v.size() - 2);
                else if (v == "sel")
                    esperado << "SEL";
                else if (v == "codigo")
                    esperado << QString::number(e.codigo);
                else if (v == "radio")
                    esperado << "2";
                else if (v == "radioprof")
                    esperado << "1";
                else if (v == "radiomun")
                    esperado << (c.nome == "mun" ? "2" : "");
                else if (v == "segmun")
                    esperado << "SEGMUN";
                else if (v == "srv" || v == "dssrv" || v == "cls" || v == "dscls")
                    esperado << v.toUpper();
                else if (v == "prof" && e.dialogo == Dialogo::Profissional)
                    esperado << "CHAVE";
                else
                    esperado << (!v.isEmpty() && v == c.nome ? "CHAVE" : "");
            }
            QCOMPARE(valoresDoRelatorio(*l, s), esperado);
        }
    }
}

void TstLancador::codigosDisponiveis()
{
    // Checked in both directions: a code in kDisponiveis must be available, and one left out of it
    // must not be.
    for (const Esperado& e : esperados())
        QCOMPARE(m_l->Disponivel(e.codigo), kDisponiveis.contains(e.codigo));
    // An available code asks its dialog and launches its form with the values.
    m_l->resposta.tipo = "1001000";
    m_l->resposta.chave = "3550302077485";
    m_l->resposta.selecao = "2077485 - CLINICA";
    m_l->ChamaRelatorio(2011010);
    QCOMPARE(m_l->perguntas, QList<Dialogo>{Dialogo::Geral});
    // The size is compared before first() is called, as first() must not be used on an empty list;
    // QCOMPARE leaves the test if it differs.
    QCOMPARE(m_l->lancados.size(), 1);
    QCOMPARE(m_l->lancados.first().first, QString("TfrmRlModBasico"));
    // The key lands in the establishment because the filter kind is 1001000; the municipality
    // stays empty, and the third value is the form's fixed empty text.
    QCOMPARE(m_l->lancados.first().second, (QStringList{"3550302077485", "", "", "2077485 - CLINICA"}));
    // A municipality answer reaches the management lists and totals with
    // the radio index where the report takes one.
    m_l->resposta.tipo = "1001111";
    m_l->resposta.chave = "355030";
    m_l->resposta.radio = "2";
    // The selection text is still the one set above, which is why the rows that take it end in
    // "2077485 - CLINICA". 2013030 takes no municipality, so its establishment is empty and the
    // key appears nowhere.
    const QList<QPair<int, QStringList>> porMunicipio = {
        {2011170, {"2", "355030"}},
        {2020040, {"355030", "2077485 - CLINICA"}},
        {2011200, {"", "355030", "2", "2077485 - CLINICA"}},
        {2011201, {"355030"}},
        {2011204, {"2011204", "", "355030", "", "2077485 - CLINICA"}},
        {2013030, {"", "2077485 - CLINICA"}},
    };
    for (const auto& [codigo, valores] : porMunicipio) {
        // Cleared for each code so that first() is the launch of this one.
        m_l->lancados.clear();
        m_l->ChamaRelatorio(codigo);
        QCOMPARE(m_l->lancados.size(), 1);
        QCOMPARE(m_l->lancados.first().second, valores);
    }
    // A code the dispatcher creates directly asks nothing and launches its form.
    m_l->perguntas.clear();
    m_l->lancados.clear();
    m_l->ChamaRelatorio(2011130);
    QVERIFY(m_l->perguntas.isEmpty());
    QCOMPARE(m_l->lancados.size(), 1);
    QCOMPARE(m_l->lancados.first().first, QString("TfrmRlEstabCnpjDup"));
}

// Takes the expected codes left out of kDisponiveis, so removing a code from that list brings it
// under this test. 2012010 is passed over because it behaves differently and has its own test.
void TstLancador::relatorioAusenteRecusadoSemPergunta()
{
    for (const Esperado& e : esperados()) {
        if (kDisponiveis.contains(e.codigo) || (QString(e.formulario).isEmpty() && e.codigo == 2012010))
            continue;
        // Both lists are emptied for each code, so that the single message and the absence of a
        // question belong to this call.
        m_env->messages.clear();
        m_l->perguntas.clear();
        m_l->ChamaRelatorio(e.codigo);
        QCOMPARE(m_env->messages.size(), 1);
        QCOMPARE(m_env->messages.first().second, QString("Função não disponível nesta versão."));
        QVERIFY(m_l->perguntas.isEmpty());
    }
    QVERIFY(m_l->lancados.isEmpty());
}

// 2012010 is in the table but has no form, and 9999999 is not in the table. Both still ask the
// general dialog, and although the script confirms it, nothing is launched and no message appears.
void TstLancador::codigoSemRelatorioPerguntaENadaInicia()
{
    for (int codigo : {2012010, 9999999}) {
        m_l->perguntas.clear();
        m_l->ChamaRelatorio(codigo);
        QCOMPARE(m_l->perguntas, QList<Dialogo>{Dialogo::Geral});
    }
    // Neither list is cleared in the loop, so these two checks cover both codes.
    QVERIFY(m_l->lancados.isEmpty());
    QVERIFY(m_env->messages.isEmpty());
}

void TstLancador::cancelarNaoLanca()
{
    m_l->confirma = false;
    m_l->ChamaRelatorio(2011010);
    // The dialog was asked once, so it is the cancelled answer that stops the launch, and it does
    // so silently.
    QCOMPARE(m_l->perguntas.size(), 1);
    QVERIFY(m_l->lancados.isEmpty());
    QVERIFY(m_env->messages.isEmpty());
}

void TstLancador::servicoDoMenuSoComServico()
{
    // Until its report exists, the menu item says so and asks nothing.
    if (!m_l->Disponivel(2013000)) {
        m_l->ChamaRlEquipesSrvClasMenu();
        QCOMPARE(m_env->messages.size(), 1);
        QVERIFY(m_l->perguntas.isEmpty());
        return;
    }
    // The scripted answer is confirmed but names no service yet: the dialog is asked, and then the
    // call ends without a launch or a message.
    m_l->ChamaRlEquipesSrvClasMenu();
    QCOMPARE(m_l->perguntas, QList<Dialogo>{Dialogo::ServicoClassificacao});
    QVERIFY(m_l->lancados.isEmpty());
    QVERIFY(m_env->messages.isEmpty());
    // A service alone is enough to launch. The classification is left unset and reaches the form
    // as two empty texts.
    m_l->resposta.servico = "121";
    m_l->resposta.dsServico = "SERVICO";
    m_l->ChamaRlEquipesSrvClasMenu();
    QCOMPARE(m_l->lancados.size(), 1);
    QCOMPARE(m_l->lancados.first().second, (QStringList{"121", "SERVICO", "", ""}));
}

// Supplies main() and the application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstLancador)
#include "lancador_test.moc"
