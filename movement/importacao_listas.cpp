// The reference-file imports: each one's files, layouts, titles and log
// labels, and the work some of them do beyond loading their lists (health
// cards, status marks, the manager level, legal natures).
#include "movement/importacao.h"

#include "foundation/cipher.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "schema/catalogue.h"
#include "records/dm_cadastros.h"
#include "upgrade/data_repairs.h"
#include "upgrade/status_marks.h"

#include <QDate>
#include <QFile>

using namespace importacao;

namespace {

// Short names for the treatments, so that a layout row stays on one line. A row of a layout is
// column, start, width and, where given, treatment. Where the health-card lines are read below, a
// field marked Corte keeps its blanks and a field with another treatment is trimmed.
const Trato C = Trato::Corte;
const Trato A = Trato::Apara;
const Trato D = Trato::Data;

// Builds the label that opens a log entry: ("ImportaProf168", "001") gives "uDmMov -
// ImportaProf168 - 001 - ". The closing dash and blank are part of it, so callers append their
// text directly.
QString rotulo(const char* rotina, const char* numero)
{
    return QStringLiteral("uDmMov - %1 - %2 - ").arg(QLatin1String(rotina), QLatin1String(numero));
}

// The eight fields of the bond-count lists.
QList<Campo> camposVinculos()
{
    // Starts count from 1 and the fields touch: 12 + 7 = 19, 19 + 60 = 79, and so on to the date
    // at 99, which makes a line of 108 characters. Four lists share this layout, so a change here
    // changes how all four files are read.
    return {{"CPF_PROF", 1, 11},
            {"CO_KUVE", 12, 7},
            {"NO_FANTASIA", 19, 60},
            {"IND_VINCULACAO", 79, 6},
            {"CO_CBO", 85, 6},
            {"CO_ESFERA_ADMINISTRATIVA", 91, 2},
            {"CO_MUNICIPIO_GESTOR", 93, 6},
            {"DT_ENTRADA", 99, 10, D}};
}

// The values go by position: file, table, a flag, the columns, the title shown and the log label.
// Two values swapped between texts would still compile.
Lista prof168()
{
    return {"Prof168Horas.txt",
            "NMORV068",
            true,
            {{"CPF_PROF", 1, 11}},
            "Profissionais CHS superior a 168hs",
            rotulo("ImportaProf_CHS_Superior168", "001")};
}

// A list whose lines each update existing rows, not one emptied and refilled.
const Lista kJux = {"jux_prof_",
                    "LMORV018",
                    true,
                    {{"COD_JUX", 1, 15}, {"PROF_ID", 17, 44, Trato::Decifra}, {"DT_JUX", 62, 10, A}},
                    "JUX Profissionais Brasil",
                    rotulo("ImportaJUXProfBrasil", "002")};

// Three lists here carry the same title, "Profissionais - Programas de Provimento"; only the
// number in the label (001, 002, 003) tells them apart in the log. The health cards are not among
// these lists, because their lines update rows that already exist.
QList<Lista> listasProfissionais()
{
    const QString vinculos = "Profissionais com mais de 2 vínculos públicos";
    return {
        prof168(),
        {"ProfMaisDoisVinc.txt", "NMORV071", true, camposVinculos(), vinculos,
         rotulo("ImportaProf_Mais2VincPubl", "001")},
        {"ProfComDoisVinc.txt", "NMORV078", true, camposVinculos(), "Profissionais com 2 vínculos públicos",
         rotulo("ImportaProf_Mais2VincPubl", "002")},
        {"PROFAUT5ESTABBRASIL.TXT", "NMORV075", true, camposVinculos(), "Profissionais com mais de 5 vínculos privados",
         rotulo("ImportaProf_Mais5VincPriv", "001")},
        {"PROFWIB3ESTABBRASIL.TXT", "NMORV077", true, camposVinculos(),
         "Profissionais WIB em mais de 3 estabelecimentos", rotulo("ImportaProf_WIBMais3Estab", "001")},
        {"LUMEDABRASIL.txt",
         "NMORV089",
         true,
         {{"NU_CPF", 1, 11}, {"CO_MUNICIPIO", 12, 6}},
         "Profissionais - Programas de Provimento",
         rotulo("ImportaProf_Prog_Provimento", "001")},
        {"BOLVERAPROFBRASIL.txt",
         "NMORV096",
         true,
         {{"NU_CPF", 1, 11}, {"CO_MUNICIPIO", 12, 6}},
         "Profissionais - Programas de Provimento",
         rotulo("ImportaProf_Prog_Provimento", "002")},
        {"BOLVERAKUVEBRASILNOVO.txt",
         "NMORV097",
         true,
         {{"CO_KUVE", 1, 7},
          {"CO_MUNICIPIO", 8, 6},
          {"CO_AREA", 14, 4},
          {"CO_CRITERIO_LOTACAO", 18, 1},
          {"CO_EQUIPE", 19, 10}},
         "Profissionais - Programas de Provimento",
         rotulo("ImportaProf_Prog_Provimento", "003")},
        {"REGCRMBRASIL.txt",
         "NMORV076",
         true,
         {{"NU_CRM", 1, 8},
          {"SG_UF_CRM", 9, 2},
          {"DS_INSCRICAO", 11, 20},
          {"NO_MEDICO", 31, 60, Trato::SemAcentos},
          {"DS_SITUACAO_ORGAO", 91, 20}},
         "CRM de Profissionais",
         rotulo("ImportaCRM_Prof", "001")},
    };
}

// These names must stay equal to those in listasProfissionais: the files are deleted by this list
// after a good import, so a file renamed only there would be left in the folder.
const QStringList kArquivosProvimento = {"LUMEDABRASIL.txt", "BOLVERAPROFBRASIL.txt", "BOLVERAKUVEBRASILNOVO.txt"};

// Runs statements of a mark inside the open write transaction; false (with
// the label logged) when one fails.
bool executaMarca(TdmMain& dm, const QString& rotulo, const std::function<void(db::Transaction&)>& passos,
                  QString& erro)
{
    // The error text is written only on failure; on success it stays as the caller had it. That is
    // why callers copy it to m_erro only after testing the result.
    if (runWrite(dm, true, rotulo, passos))
        return true;
    erro = QStringLiteral("Erro ao marcar o cadastro para nova consistência");
    return false;
}

}  // namespace

// The lists are built on the first call and kept until the program ends, so the reference returned
// stays valid and later calls cost nothing.
const QList<Lista>& TImportacaoReferencias::ListasProfissionais()
{
    static const QList<Lista> listas = listasProfissionais();
    return listas;
}

// The file name in this entry is only the beginning, "jux_prof_". The import completes it on a
// copy, so a caller that needs the real file must add the state and ".txt" itself.
const Lista& TImportacaoReferencias::ListaJUX()
{
    return kJux;
}

bool TImportacaoReferencias::CodigoImportacao(int codigo)
{
    // Accepts the multiples of 100 from 5002000 to 5003300 except 5002200: 14 values less one, the
    // 13 cases of the switch in Executa. 5002250 is refused by the remainder, 5002200 by name. A
    // new import needs its code to pass here and a case there.
    return codigo >= 5002000 && codigo <= 5003300 && codigo % 100 == 0 && codigo != 5002200;
}

// Runs the import that belongs to the code and hands back its result unchanged. The postal-code
// table is the one import that receives only the line gauge, since it loads a single file.
bool TImportacaoReferencias::Executa(int codigo, ProgressSink* linha, ProgressSink* geral)
{
    switch (codigo) {
    case 5002000:
        return ImportaArquivosProfissionais(linha, geral);
    case 5002100:
        return ImportaArquivosEquipes(linha, geral);
    case 5002300:
        return ImportaArquivosDOLK(linha, geral);
    case 5002400:
        return AtualizaTabelaCEP(linha);
    case 5002500:
        return ImportarKUVEValidos(linha, geral);
    case 5002600:
        return ImportarMunicipiosBrasil(linha, geral);
    case 5002700:
        return ImportarTerceirosBrasil(linha, geral);
    case 5002800:
        return ImportarNatureza_Juridica(linha, geral);
    case 5002900:
        return ImportarCertificadoHospEnsino(linha, geral);
    case 5003000:
        return ImportarHospFilantrop(linha, geral);
    case 5003100:
        return ImportarCooperativasBrasil(linha, geral);
    case 5003200:
        return ImportarEstabNotificantes(linha, geral);
    case 5003300:
        return ImportarGerenteAdminContrato(linha, geral);
    default:
        break;
    }
    // Reached by a code without a case, such as 5002200. Nothing has been opened or changed by
    // then, so setting the message is enough.
    m_erro = QStringLiteral("Processo desconhecido: %1").arg(codigo);
    return false;
}

// ---- professionals -------------------------------------------------------------------------

bool TImportacaoReferencias::ImportaArquivosProfissionais(ProgressSink* linha, ProgressSink* geral)
{
    // The health cards are not a list of their own: every professional's
    // card is cleared, then each line sets the card of its professional.
    Lista jux = kJux;
    // The name depends on the state of the manager: "SP" gives jux_prof_SP.txt. It is set on a
    // copy, as kJux is shared by everyone who calls ListaJUX.
    jux.arquivo = QStringLiteral("jux_prof_") + m_consultas.GetUFGestor() + ".txt";
    const QString rotuloLimpeza = rotulo("ImportaJUXProfBrasil", "001");
    // Two steps joined by &&: if the clearing fails, the file is not read, and the error text is
    // the one of the step that failed. The steps have separate labels, 001 for the clearing and
    // 002 for the loading.
    const auto cartoes = [&]() {
        QString erro;
        const bool ok =
            executaMarca(
                m_dm, rotuloLimpeza,
                [&](db::Transaction& t) {
                    // Every row is cleared first because the file can only set cards. Without
                    // this, a professional who is no longer in the file would keep the old card
                    // and date.
                    db::Query::exec(t, QStringLiteral("update LMORV018 set cod_jux = null, dt_jux = null"));
                },
                erro) &&
            executaMarca(
                m_dm, jux.rotulo,
                [&](db::Transaction& t) {
                    // The table description supplies the column definitions by which the card
                    // number and date are converted before they are bound.
                    const schema::Table* profissionais = schema::table(jux.tabela);
                    db::Query q(t);
                    // Prepared once and run for each line. A line whose id matches no professional
                    // updates no row, which is not an error, so the file may bring people this
                    // database does not have.
                    q.prepare(QStringLiteral("update LMORV018 set cod_jux = ?, dt_jux = ? where prof_id = ?"));
                    int n = 0;
                    // The columns are bound by their place in kJux: 0 is the card, 1 the id, 2 the
                    // date. The statement wants the id last, hence the order 0, 2, 1 below.
                    // Reordering the layout means changing these indexes too.
                    percorre(jux, nullptr, n, 0, [&](const QString& texto) {
                        // The card number and date as their columns take
                        // them; the id deciphered (a single blank when it
                        // cannot be: no professional has it).
                        const auto campo = [&](int i) {
                            // The card is cut from 1 to 15, the id from 17 to 60 and the date from
                            // 62 to 71; positions 16 and 61 are skipped. The id must be trimmed
                            // before it is deciphered, because padding is not part of the ciphered
                            // text.
                            const Campo& c = jux.campos.at(i);
                            const QString cortado = corta(texto, c.inicio, c.largura);
                            return c.trato == Trato::Corte ? cortado : cortado.trimmed();
                        };
                        q.bind(0, ValorColuna(*profissionais->column(jux.campos.at(0).coluna), campo(0)));
                        q.bind(1, ValorColuna(*profissionais->column(jux.campos.at(2).coluna), campo(2)));
                        QString erroCifra;
                        // A reported cipher error and an empty result are handled alike: the id
                        // becomes one blank and the update runs without finding a row. One bad id
                        // therefore does not stop the import.
                        QString id = Decripta(campo(1), &erroCifra);
                        if (!erroCifra.isEmpty() || id.isEmpty())
                            id = QStringLiteral(" ");
                        q.bind(2, id);
                        q.execute();
                    });
                },
                erro);
        if (!ok)
            m_erro = erro;
        return ok;
    };
    // After the provision-programme lists every team and every
    // establishment with teams is due for checking again.
    const auto marcas = [&]() {
        // Cards first, then teams, then establishments; the first failure skips the rest and its
        // false goes back to importaListas.
        return cartoes() && GravaStatusMov_LMORV037(m_dm, true) && GravaStatusMov_LMORV004_ComEquipes(m_dm, true);
    };
    // The health-card file is named separately at the end because it is not in
    // ListasProfissionais, and the closing step given before it is what reads that file.
    const bool ok = importaListas(ListasProfissionais(), "ImportaArquivosProfissionais", linha, geral, "01",
                                  "PROF168HORAS.TXT", marcas, {jux.arquivo});
    // The provision-programme files are deleted only after success, so a failed import can be
    // repeated with the same files. The result of the removal is not looked at: a file that cannot
    // be deleted does not turn a good import into a failed one.
    if (ok)
        for (const QString& a : kArquivosProvimento)
            QFile::remove(caminho(a));
    return ok;
}

// ---- teams ---------------------------------------------------------------------------------

bool TImportacaoReferencias::ImportaArquivosEquipes(ProgressSink* linha, ProgressSink* geral)
{
    // The CPF of the team professionals takes 32 characters because it comes ciphered; lists that
    // bring it in clear use 11. SEQ_EQUIPE is eight wide and trimmed in the first list, so "1234"
    // followed by four blanks is taken as "1234", while in the second it is four wide.
    const QList<Lista> listas = {
        {"EQUIPESVALIDASBRASIL.TXT",
         "LMORV060",
         true,
         {{"COD_MUN", 1, 6},
          {"KUVE", 7, 7},
          {"TP_EQUIPE", 14, 2},
          {"CD_SEGMENTO", 16, 2},
          {"DS_SEGMENTO", 18, 60},
          {"COD_AREA", 78, 4},
          {"DS_AREA", 82, 60},
          {"SEQ_EQUIPE", 142, 8, A},
          {"NOME_FANTA", 150, 60}},
         "Equipes Válidas Brasil",
         rotulo("ImportaEquipesValidas", "001")},
        {"PROFISSIONAISEQUIPESBRASIL.TXT",
         "LMORV048",
         true,
         {{"COD_MUN", 1, 6},
          {"KUVE", 7, 7},
          {"NOME_FANTA", 14, 60},
          {"COD_CBO", 74, 6},
          {"DT_DESLIGAMENTO", 80, 10, D},
          {"COD_AREA", 90, 4},
          {"SEQ_EQUIPE", 94, 4},
          {"CPF_PROF", 98, 32, Trato::Decifra}},
         "Profissionais Equipes Brasil",
         rotulo("ImportaProfissionaisEquipes", "001")},
        {"MUNCONSORCIO.TXT",
         "LMORV063",
         true,
         {{"COD_MUN_SEDE", 1, 6}, {"COD_MUN_CONSORCIO", 7, 6}, {"NU_PORTARIA", 13, 60}, {"CMPT_INICIAL", 73, 6}},
         "Municípios Sede e Consorciados - KIRT Intermunicipal",
         rotulo("ImportaMunicipioSede_Consorcio_KIRT", "001")},
    };
    // The marks that follow the loading of the team lists, four in a row. Each one runs only if
    // those before it succeeded.
    const auto marcas = [&]() {
        QString erro;
        // The teams linked to support teams and their establishments.
        bool ok = executaMarca(
            m_dm, rotulo("ImportaEquipesValidas", "002"),
            [](db::Transaction& t) {
                // A team is marked when a link has the same municipality, area and sequence; all
                // three are needed to identify it. With exists, a team that has several links is
                // still updated once, and a link with a null in one of the three matches no team.
                db::Query::exec(t,
                                QStringLiteral("update lmorv037 e set statusmov = '1' where exists (select 1 from"
                                               " lmorv059 v where v.cod_mun = e.cod_mun and v.cod_area = e.cod_area"
                                               " and v.seq_equipe = e.seq_equipe)"));
            },
            erro);
        // The test of ok comes first, so after a failure this step is skipped and the first error
        // text is kept.
        ok = ok &&
            executaMarca(
                 m_dm, rotulo("ImportaEquipesValidas", "003"),
                 [](db::Transaction& t) {
                     // Here the link is matched by the establishment id alone, so one linked team
                     // is enough to mark its establishment.
                     db::Query::exec(t,
                                     QStringLiteral("update lmorv004 e set statusmov = '1' where exists (select 1 from"
                                                    " lmorv059 v where v.unidade_id = e.unidade_id)"));
                 },
                 erro);
        if (!ok)
            m_erro = erro;
        // After a failure above, ok is false and neither this mark nor the next is tried; control
        // falls to the return at the end. Both marks log under the same label, and the function
        // name added to it tells which one failed.
        if (ok && !GravaStatusMov_LMORV037(m_dm, true)) {
            GravaLogErro(rotulo("ImportaProfissionaisEquipes", "002") + "Erro GravaStatusMov_LMORV037");
            return false;
        }
        if (ok && !GravaStatusMov_LMORV004_ComEquipes(m_dm, true)) {
            GravaLogErro(rotulo("ImportaProfissionaisEquipes", "002") + "Erro GravaStatusMov_LMORV004_ComEquipes");
            return false;
        }
        return ok;
    };
    return importaListas(listas, "ImportaArquivosEquipes", linha, geral, "02", "EQUIPESVALIDASBRASIL.TXT", marcas);
}

// ---- establishments ------------------------------------------------------------------------

bool TImportacaoReferencias::ImportaArquivosDOLK(ProgressSink* linha, ProgressSink* geral)
{
    // The fields of both files touch each other: the last date of the bases starts at 524 and ends
    // a line of 533 characters. Every start is written out in full, so widening one field does not
    // move those after it; each later start must be changed by hand.
    const QList<Lista> listas = {
        {"BasesDescentralizadasBrasil.txt",
         "NMORV083",
         true,
         {{"UNIDADE_ID", 1, 31},
          {"SEQ_BASE", 32, 5},
          {"DS_BASE", 37, 60},
          {"CD_SUBTIPO", 97, 3},
          {"CD_TP_LOGR", 100, 3},
          {"LOGRADOURO", 103, 60},
          {"NUMERO", 163, 10},
          {"COMPLEMENTO", 173, 60},
          {"BAIRRO", 233, 60},
          {"COD_CEP", 293, 8},
          {"COD_MUN", 301, 7},
          {"DDD_TEL", 308, 3},
          {"TELEFONE", 311, 40},
          {"DDD_FAX", 351, 3},
          {"FAX", 354, 40},
          {"NO_URL", 394, 60},
          {"E_MAIL", 454, 60},
          {"DATA_ATIV", 514, 10},
          {"DATA_DESATIV", 524, 10, A}},
         "Bases Descentralizadas Brasil",
         rotulo("ImportaBasesDescentralizadas", "001")},
        {"Dolk192Brasil.txt",
         "NMORV084",
         true,
         {{"UNIDADE_ID", 1, 31},
          {"UNIDADE_ID_CENTRAL", 32, 31},
          {"SEQ_BASE_CENTRAL", 63, 5},
          {"CO_PLACA", 68, 7},
          {"NU_CHASSI", 75, 30},
          {"DATA_ATIV", 105, 10, A},
          {"DATA_DESATIV", 115, 10, A},
          {"CO_DESATIV", 125, 3},
          {"CO_PREFIXO_AERONAVE", 128, 10},
          {"NU_EMBARCA_MARINHA", 138, 10}},
         "DOLK 192 Brasil",
         rotulo("ImportaDolk192", "001")},
    };
    return importaListas(listas, "ImportaArquivosDOLK", linha, geral, "03", "Dolk192Brasil.txt");
}

bool TImportacaoReferencias::ImportarKUVEValidos(ProgressSink* linha, ProgressSink* geral)
{
    if (linha)
        MostraEtapa(linha, QStringLiteral("Aguarde, preparando as tabelas..."));
    // In these three files one character separates each field from the next and is skipped: KUVE
    // ends at 7 and the next field starts at 9, COD_MUN ends at 14 and COMPETENCIA starts at 16.
    // Starts must not be worked out by adding widths alone, as can be done for the team files.
    const QList<Lista> listas = {
        {"KUVEVAL.txt",
         "LMORV057",
         false,
         {{"KUVE", 1, 7, A},
          {"COD_MUN", 9, 6, A},
          {"COMPETENCIA", 16, 6, A},
          {"CD_MOTIVO_DESAB", 23, 2, A},
          {"TP_GESTAO", 26, 1, A},
          {"STATUS_ESTAB", 28, 1, A}},
         "KUVE Válidos/Expirados",
         rotulo("ImportarKUVEValidos", "001")},
        {"KUVE_PUV.txt",
         "NMORV082",
         false,
         {{"KUVE", 1, 7, A},
          {"NOME_FANTA", 9, 60, A},
          {"COD_MUN", 70, 6, A},
          {"TP_PUV_NAO_PUV", 77, 1, A},
          {"TP_UNID_ID", 79, 2, A}},
         "Pontos de Telessaúde / Hospital Geral de Referência",
         rotulo("ImportarKUVEValidos", "002")},
        {"COORDCAP.txt",
         "NMORV088",
         false,
         {{"KUVE", 1, 7, A},
          {"CO_UNIDADE", 9, 31, A},
          {"NOME_FANTA", 41, 60, A},
          {"COD_MUN", 102, 6, A},
          {"TP_UNIDADE", 109, 2, A},
          {"CO_PROFISSIONAL_PUV", 112, 16, A},
          {"TP_PUV_NAO_PUV", 129, 1, A},
          {"IND_VINCULACAO", 131, 6, A},
          {"NO_PROFISSIONAL", 138, 60, A},
          {"CO_CPF", 199, 11, A},
          {"CO_JUX", 211, 15, A},
          {"NO_EMAIL", 227, 80, A},
          {"NU_TELEFONE", 308, 40, A},
          {"CO_CBO", 349, 6, A},
          {"CH_TOTAL", 356, 2, A}},
         "CAPS e Coordenador do CAPS",
         rotulo("ImportarKUVEValidos", "003")},
    };
    return importaListas(listas, "ImportarKUVEValidos", linha, geral, "04", "KUVEVAL.txt");
}

namespace {

// Shared by the teaching-hospital and the philanthropic-hospital lists, whose lines are 79
// characters long: 7 + 60 + 6 + 6.
QList<Campo> camposCertificado()
{
    return {{"KUVE", 1, 7}, {"PORTARIA", 8, 60}, {"CMPT_INICIAL", 68, 6}, {"CMPT_FINAL", 74, 6}};
}

// Columns that the certificate files do not bring, each with its text. This is a function and not
// a constant because of the date: a constant would keep the day the program started, even if it
// ran past midnight.
QList<std::pair<QString, QString>> colunasCertificado()
{
    return {{"DT_LANCAMENTO", QString()},
            {"DATA_ATU", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))},
            {"USUARIO", QStringLiteral("GKUVE")}};
}

}  // namespace

bool TImportacaoReferencias::ImportarCertificadoHospEnsino(ProgressSink* linha, ProgressSink* geral)
{
    return importaListas(
        {{"ENSKUVE.TXT", "LMORV049", false, camposCertificado(), "Estab. Certificados Hospital de Ensino",
          rotulo("ImportarCertificadoHospEnsino", "001"), colunasCertificado()}},
        "ImportarCertificadoHospEnsino", linha, geral);
}

bool TImportacaoReferencias::ImportarHospFilantrop(ProgressSink* linha, ProgressSink* geral)
{
    // Same layout and same added columns as the teaching hospitals; only the file, the table, the
    // title and the label differ.
    return importaListas(
        {{"FILKUVE.TXT", "LMORV050", false, camposCertificado(), "Adesão ao Programa de Restrut. Hosp. Filantrópicos",
          rotulo("ImportarHospFilantrop", "001"), colunasCertificado()}},
        "ImportarHospFilantrop", linha, geral);
}

// Marks whatever establishments are in nmorv073 at the moment of the call, so the result depends
// on whether the list was already replaced. The label comes from the caller, and tells in the log
// which of the two markings failed.
bool TImportacaoReferencias::marcaEstabelecimentosNotificantes(const QString& rotulo)
{
    QString erro;
    const bool ok = executaMarca(
        m_dm, rotulo,
        [](db::Transaction& t) {
            // Setting the same mark twice changes nothing more, so an establishment in both the
            // old and the new list may go through here twice.
            db::Query::exec(t,
                            QStringLiteral("update lmorv004 e set statusmov = '1'"
                                           " where e.kuve in (select n.kuve from nmorv073 n)"));
        },
        erro);
    if (!ok)
        m_erro = erro;
    return ok;
}

bool TImportacaoReferencias::ImportarEstabNotificantes(ProgressSink* linha, ProgressSink* geral)
{
    // The establishments of the old list and of the new list are both due
    // for checking again: the old list is marked before it is replaced.
    m_erro.clear();
    const QString rotuloAntigo = rotulo("ImportarEstabNotificantes", "001");
    // The file is checked before anything is begun, so a missing file leaves the old list and its
    // marks alone. If the check fails, inicia is not called and there is nothing to finish.
    if (!verificaArquivos({"KUVE_NOTIF.TXT"}, rotuloAntigo) || !inicia(rotuloAntigo))
        return false;
    const bool antigos = marcaEstabelecimentosNotificantes(rotuloAntigo);
    // termina receives the outcome and is called for a failed marking as well, because inicia has
    // already begun the work. The new list is loaded only when this first part ended well.
    if (!termina(antigos, rotuloAntigo))
        return false;
    // The closing step marks from the table as just loaded. An establishment that was only in the
    // old list gets its mark from the earlier pass, one that is only in the new list gets it here.
    return importaListas({{"KUVE_NOTIF.TXT",
                           "NMORV073",
                           true,
                           {{"KUVE", 1, 7}},
                           "Estabelecimentos Notificantes",
                           rotulo("ImportarEstabNotificantes", "002")}},
                         "ImportarEstabNotificantes", linha, geral, {}, {}, [&]() {
                             return marcaEstabelecimentosNotificantes(rotulo("ImportarEstabNotificantes", "003"));
                         });
}

// ---- municipalities -------------------------------------------------------------------------

bool TImportacaoReferencias::ImportarMunicipiosBrasil(ProgressSink* linha, ProgressSink* geral)
{
    // Cleared here because the file check and the dropping of the keys come before importaListas;
    // a message from an earlier import must not be taken for theirs.
    m_erro.clear();
    // In municipio.txt positions 49 to 54 are six one-character fields, followed by four periods
    // of six characters from 55 to 78 and TP_MAC at 79. A start wrong by one would read the
    // neighbouring field without any error, so check these against each other when changing one.
    const QList<Lista> listas = {
        {"municipio.txt",
         "NMORV005",
         false,
         {{"COD_MUN", 1, 6, A},
          {"NOME_MUN", 7, 40, A},
          {"UF", 47, 2, A},
          {"TP_PLENO_ORIGEM", 49, 1, A},
          {"TP_CADASTRO", 50, 1, A},
          {"TP_ENVIA", 51, 1, A},
          {"TP_CIB_ZOG", 52, 1, A},
          {"TP_ENVIA_KUVE", 53, 1, A},
          {"TP_PACTO", 54, 1, A},
          {"CMPT_INI_PACTO", 55, 6, A},
          {"CMPT_FIM_PACTO", 61, 6, A},
          {"CMPT_INI_CIB_ZOG", 67, 6, A},
          {"CMPT_FIM_CIB_ZOG", 73, 6, A},
          {"TP_MAC", 79, 1, A},
          {"DENSIDADE_DEMOG", 80, 6, A},
          {"POPULACAO", 86, 6, A},
          {"CMPT_INI_MAC", 92, 6, A},
          {"CMPT_ULT_BASE_ENV", 98, 6, A}},
         "Municípios Brasil",
         rotulo("ImportarMunicipiosBrasil", "001")},
        {"modifmunicipio.txt",
         "NMORV081",
         false,
         {{"CO_MUNICIPIO", 1, 6, A},
          {"DT_PORTARIA", 7, 10, A},
          {"CMTP_INICIO", 17, 6, A},
          {"CMTP_FIM", 23, 6, A},
          {"CO_INCENTIVO", 29, 10, A},
          {"TP_INCENTIVO", 39, 1, A},
          {"NU_PORTARIA", 40, 100, A}},
         "Incentivo e Adesão Municipal",
         QStringLiteral("uDmMov - ImportarMunicipiosBrasil - 002 ")},
    };
    // Label 003 is for the work around the two lists: the file check and the foreign keys. The
    // lists log under 001 and 002.
    const QString rotina = rotulo("ImportarMunicipiosBrasil", "003");
    // Both files are checked before the keys are touched, so a missing file ends the import with
    // the keys still in place.
    if (!verificaArquivos({"municipio.txt", "modifmunicipio.txt"}, rotina))
        return false;
    // The engine takes no key changes on tables a transaction uses: the
    // keys are dropped before and always added again after the one
    // transaction that replaces the rows.
    if (!m_dm.ExcluiChavesEstrangeiras()) {
        // The dropping may have failed halfway, with some keys already gone. Those are put back
        // before leaving, and the import is reported as failed whatever comes of it.
        RecriaChavesFaltantes();
        falhou(rotina, QStringLiteral("Erro ao excluir as chaves estrangeiras"));
        return false;
    }
    // While the keys are dropped the engine does not refuse a row that points to nothing. The
    // check of the two tables is therefore the closing step of the import, ahead of adding the
    // keys again.
    bool ok = importaListas(listas, "ImportarMunicipiosBrasil", linha, geral, "05", "municipio.txt", [&]() {
        return ChavesAtendidas({"NMORV005", "NMORV081"});
    });
    if (linha)
        MostraEtapa(linha, QStringLiteral("Aguarde, recriando índices"));
    // Not conditioned on ok: the keys were dropped for good or bad loads alike and must return in
    // both cases. When adding all of them fails, a second attempt adds those that are missing, and
    // only if that fails too is the import reported as failed, even with its rows loaded.
    if (!m_dm.CriaChavesEstrangeiras() && !RecriaChavesFaltantes()) {
        falhou(rotina, QStringLiteral("Erro ao recriar as chaves estrangeiras"));
        ok = false;
    }
    if (!ok)
        return false;

    // A manager at level 3 or 7 whose municipality now has the pact type
    // "S" goes back to level 0.
    TGestor gestor;
    // The order of the tests matters: LeGestor fills gestor before its level is read, and the pact
    // type is looked up only for levels 3 and 7. A manager at 7 with "S" is reset; one at 1 is
    // left alone. Without m_cadastros the reset is skipped and the import still succeeds.
    if (m_consultas.LeGestor(gestor) && (gestor.indgestor == "3" || gestor.indgestor == "7") &&
        m_consultas.BuscaTpPactoMun(gestor.cod_mun) == "S" && m_cadastros) {
        m_cadastros->ZeraIndGestor();
        m_consultas.LeGestor(gestor);
    }
    return true;
}

// ---- providers and organisations ----------------------------------------------------------

bool TImportacaoReferencias::ImportarTerceirosBrasil(ProgressSink* linha, ProgressSink* geral)
{
    // Columns need not follow the order of the line, since each has its own start: COD_MUN comes
    // first here but is read at 21. Positions 8 to 14 and 27 are not read. The list is not const
    // because its filter is set afterwards.
    Lista terceiros = {"LMORVTER.txt",
                       "LMORV061",
                       false,
                       {{"COD_MUN", 21, 6},
                        {"KUVE", 1, 7},
                        {"CODSERVICO", 15, 3},
                        {"COD_CLASS", 18, 3},
                        {"CNPJ_CPF", 28, 14},
                        {"RAZAO_SOCIAL", 42, 60},
                        {"COD_BANCO", 102, 3},
                        {"NUM_AGENCIA", 105, 5},
                        {"CONTA_CORRENTE", 110, 14},
                        {"NOME_FANTA", 124, 60},
                        {"D_AMBPUV", 184, 1, A},
                        {"D_HOSPPUV", 185, 1, A}},
                       "Terceiros Brasil",
                       rotulo("ImportarTerceirosBrasil", "001")};
    // The header and blank lines have no service code.
    terceiros.ignora = [](const QString& l) {
        // True means the line is skipped. Three blanks at 15 to 17 leave the line out; "123" there
        // lets it load.
        return corta(l, 15, 3).trimmed().isEmpty();
    };
    return importaListas({terceiros}, "ImportarTerceirosBrasil", linha, geral, "06", "LMORVTER.txt");
}

bool TImportacaoReferencias::ImportarCooperativasBrasil(ProgressSink* linha, ProgressSink* geral)
{
    return importaListas({{"COOPERCBO.TXT",
                           "LMORV062",
                           true,
                           {{"COD_MUN", 1, 6}, {"KUVE", 7, 7}, {"COD_CBO", 14, 6}, {"NOME_FANTA", 20, 60}},
                           "Cooperativas Brasil",
                           rotulo("ImportarCooperativasBrasil", "001")}},
                         "ImportarCooperativasBrasil", linha, geral);
}

bool TImportacaoReferencias::ImportarNatureza_Juridica(ProgressSink* linha, ProgressSink* geral)
{
    if (linha)
        MostraEtapa(linha, QStringLiteral("Aguarde, preparando as tabelas..."));
    // The organisation list must stay last: the filter below is put on listas.last(), so a list
    // added after it would be the one skipped in its place.
    QList<Lista> listas = {
        {"ESTNATJURBRASIL.txt",
         "NMORV086",
         true,
         {{"NU_CNPJ", 1, 14}, {"CO_NATUREZA_JUR", 15, 4}, {"CO_ESFERA_ADM", 19, 2}},
         "Natureza Jurídica",
         rotulo("ImportarNatureza_Juridica", "001")},
        {"CNPJONGSBRASIL.txt",
         "NMORV087",
         true,
         {{"NU_CNPJ_ONG", 1, 14}, {"NO_FANTASIA_ONG", 15, 60}, {"NO_RAZAO_SOCIAL_ONG", 75, 100}},
         "ONG/OS/OSCIP",
         rotulo("ImportarNatureza_Juridica", "002")},
    };
    // Without an establishment of type 70 the organisation list is only emptied.
    if (!m_consultas.ExisteTipoUnidade70())
        listas.last().ignora = [](const QString&) {
            return true;
        };
    // The two updates below run only once both lists are loaded, outside importaListas.
    if (!importaListas(listas, "ImportarNatureza_Juridica", linha, geral, "07", "ESTNATJURBRASIL.txt"))
        return false;
    // No result is taken from these two calls, so from here on the import counts as successful.
    AtualizaNaturezaJuridica_LMORV004(m_dm);
    AtualizaNaturezaJuridica_LMORV005(m_dm);
    return true;
}

bool TImportacaoReferencias::ImportarGerenteAdminContrato(ProgressSink* linha, ProgressSink* geral)
{
    // CO_MUNICIPIO is seven characters wide here, against six in municipio.txt; trimming turns a
    // six-digit code followed by a blank into the six digits. The fields touch each other and end
    // at 301.
    return importaListas({{"GERENTEADMINCONTRATOS.TXT",
                           "NMORV101",
                           true,
                           {{"NU_CNPJ_ADM", 1, 14, A},
                            {"NO_EMPRESARIAL", 15, 60, A},
                            {"NO_LOGRADOURO", 75, 60, A},
                            {"NU_LOGRADOURO", 135, 10, A},
                            {"NO_BAIRRO", 145, 60, A},
                            {"CO_MUNICIPIO", 205, 7, A},
                            {"CO_DDD_TEL", 212, 3, A},
                            {"NU_TELEFONE", 215, 40, A},
                            {"CO_DDD_FAX", 255, 3, A},
                            {"NU_FAX", 258, 40, A},
                            {"CO_NATUREZA_JUR", 298, 4, A}},
                           "Gerência/Administração(Terceiro)",
                           QStringLiteral("uDmMov - ImportarGerenteAdminContrato - 001 ")}},
                         "ImportarGerenteAdminContrato", linha, geral);
}
