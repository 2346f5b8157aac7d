// The record layouts of the outpatient sibling system's table files: the
// input format of the outside system, byte for byte.
#include "movement/arquivos_irmaos.h"

namespace qor {
namespace {

// The name serves twice: lowercased it is the column in the SQL, and its place among the Coluna
// fields is the place of its value in the intermediate line. A misspelt name makes the query fail.
Campo C(const char* nome, int tamanho) { return {Campo::Tipo::Coluna, tamanho, nome}; }
// Takes a position in the record but no value from the query.
Campo U() { return {Campo::Tipo::Fixo, 1, "1"}; }
// Filler that keeps later fields at their offsets; like the fixed text, it consumes nothing from
// the intermediate line.
Campo B(int tamanho) { return {Campo::Tipo::Branco, tamanho, ""}; }

// The establishments' record has, after the movement status, a group of seven
// one-character indicators that the outside system reads as "1" each, then
// five blank fields of seven. Kept here, in one place.
constexpr char kIndicadoresEstabelecimento[] = "1111111";

// The order of the fields decides the select list, the sort order and the position of everything
// in the record, so moving one changes all three. The header width is a separate number, not
// computed from the fields, and has to be looked after by hand. Columns of width 10 that hold
// dates match the dd/mm/yyyy text of the first phase.
std::vector<Layout> montaLayouts(bool anterior) {
  std::vector<Layout> l;
  // Width 0 goes with the control table having no header. Its line is 6 + 19 = 25 characters, the
  // same length as the opening that InicioCabecalho builds for the other files.
  l.push_back({"CMORV000", 0, {C("COMPETENCIA", 6), C("VERSAO", 19)}});
  // Eleven fields but nine query columns, because the blank and the fixed "1" are not read.
  // QTDE_PUV is thus the seventh field and the sixth value of the intermediate line. The widths
  // add up to 72.
  l.push_back({"LMORV002", 72, {C("UNIDADE_ID", 31), C("COD_LEITO", 2), C("CODTPLEITO", 2), C("D_ALTACOMP", 1),
                                C("QTDE_EXIST", 4), B(4), C("QTDE_PUV", 4), U(), C("STATUSMOV", 1),
                                C("USUARIO", 12), C("DATA_ATU", 10)}});
  // The positions near the end depend on every width before them: the fixed "1" is character 446,
  // STATUSMOV 447, the indicators 448 to 454 and the 35 blanks 455 to 489. DATA_ATU, USUARIO and
  // CO_NATUREZA_JUR then fill the record up to 515.
  l.push_back({"LMORV004", 515,
               {C("UNIDADE_ID", 31), C("KUVE", 7), C("CNPJ_MANT", 14), C("PFPJ_IND", 1), C("COD_QORPUV", 7),
                C("NIVEL_DEP", 1), C("R_SOCIAL", 60), C("NOME_FANTA", 60), C("LOGRADOURO", 40), C("NUMERO", 10),
                C("COMPLEMENT", 20), C("BAIRRO", 20), C("COD_CEP", 8), C("REG_SAUDE", 4), C("MICRO_REG", 6),
                C("DIST_SANIT", 4), C("DIST_ADMIN", 4), C("TELEFONE", 13), C("FAX", 13), C("E_MAIL", 30),
                C("CPF", 11), C("CNPJ", 14), C("COD_ESFADM", 2), C("COD_ATIV", 2), C("RETEN_TRIB", 2),
                C("COD_NATORG", 2), C("COD_CLIENT", 2), C("NUM_ALVARA", 25), C("DATA_EXPED", 10),
                C("IND_ORGEXP", 2), C("TP_UNID_ID", 2), C("COD_TURNAT", 2), C("CODNIVHIER", 2), B(2),
                C("IND_UNIESP", 1), C("INDVINCPUV", 1), C("D_TERCVUR", 1), C("SIGESTGEST", 2), C("CODMUNGEST", 7),
                U(), C("STATUSMOV", 1), {Campo::Tipo::Fixo, 7, kIndicadoresEstabelecimento}, B(35),
                C("DATA_ATU", 10), C("USUARIO", 12), C("CO_NATUREZA_JUR", 4)}});
  // The status column is spelt STATUS_MOV in this table and STATUSMOV in the others that have one.
  // The spelling goes straight into the SQL, so it must not be made uniform.
  l.push_back({"LMORV005", 242,
               {C("CNPJ_MANT", 14), C("COD_BANCO", 3), C("NUM_AGENC", 5), C("R_SOCIAL", 60), C("IR", 2),
                C("LOGRADOURO", 40), C("NUMERO", 5), C("BAIRRO", 30), C("COD_CEP", 8), C("REG", 4),
                C("TELEFONE", 13), C("CONTA_CC", 14), B(10), U(), C("STATUS_MOV", 1), C("DATA_ATU", 10),
                C("USUARIO", 12), C("COD_MUN", 6), C("CO_NATUREZA_JUR", 4)}});
  l.push_back({"LMORV006", 59, {C("UNIDADE_ID", 31), C("CODATPREST", 2), C("COD_CONVEN", 2), U(),
                                C("STATUSMOV", 1), C("USUARIO", 12), C("DATA_ATU", 10)}});
  l.push_back({"LMORV007", 58, {C("UNIDADE_ID", 31), C("COD_PROG", 2), C("IND_ESTMUN", 1), U(), C("STATUSMOV", 1),
                                C("USUARIO", 12), C("DATA_ATU", 10)}});
  // The names ending in an underscore are separate columns from their twins without it, and both
  // are queried.
  l.push_back({"LMORV012", 221,
               {C("UNIDADE_ID", 31), C("NSALAHBAG", 2), C("NSALAHBAG_", 2), C("NSALA_DPI", 2), C("NSALA_DPAC", 2),
                C("NSALAREAG", 2), C("NSALAREAG_", 2), C("NSALAREHCV", 2), C("NMAQH_PROP", 2), C("NMAQH_OUTR", 2),
                C("NEURO_RESP", 60), C("CPF_NEURO", 11), C("DIRET_RESP", 60), C("CPF_DIRETO", 11), U(),
                C("STATUSMOV", 1), C("FILTAREIA", 1), C("FILTCARV", 1), C("ABRAND", 1), C("DEIONIZ", 1),
                C("MOSMOREV", 1), C("OUTROS", 1), C("USUARIO", 12), C("DATA_ATU", 10)}});
  // Five groups of a CPF and a name are split: the CPFs stand together near the start and the
  // names together after the equipment counts. The sixth pair, CPFMRONC and NM_MRONC, stays side
  // by side at the end.
  l.push_back({"LMORV013", 535,
               {C("UNIDADE_ID", 31), C("NSALARSIMU", 2), C("NSALARPLAN", 2), C("CPFMEDRADM", 11), C("CPFMRONCPD", 11),
                C("CPFMRCIRON", 11), C("CPFMR_RAD", 11), C("CPFMR_FIS", 11), C("NSLARARMFO", 2), C("NSLARCONFM", 2),
                C("NSLARMOLDE", 2), C("NSLARBOLCP", 2), C("NSLAQARMAZ", 2), C("NSLAQPREPA", 2), C("NSLAQCDURA", 2),
                C("NSLAQLDURA", 2), C("NSLACPFLUL", 2), C("QEQRSIMULA", 2), C("QEQRACELL6", 2), C("QEQR_6SEME", 2),
                C("QEQR_6COME", 2), C("QRORTV1050", 2), C("QRORV50150", 2), C("QROV150500", 2), C("QRUNIDCOBA", 2),
                C("QEQRBRBAIX", 2), C("QEQRBRMEDI", 2), C("QEQRBRALTA", 2), C("QEQRMONITA", 2), C("QEQRMONITI", 2),
                C("QEQRSISPLN", 2), C("QEQRDOSCLI", 2), C("QEQRFONSEL", 2), C("NM_MEDRADM", 60), C("NM_MRONCPD", 60),
                C("NM_MRCIRON", 60), C("NM_MR_RAD", 60), C("NM_MRFIS", 60), C("CPFMRONC", 11), C("NM_MRONC", 60), U(),
                C("STATUSMOV", 1), C("DATA_ATU", 10), C("USUARIO", 12)}});
  // Unlike most layouts with a STATUSMOV, this one has no fixed "1" before it; adding one would
  // shift the last three fields.
  l.push_back({"LMORV015", 97, {C("UNIDADE_ID", 31), C("COD_INSTAL", 2), C("QTDE_INST", 20), C("NUM_LEITOS", 20),
                                C("STATUS", 1), C("STATUSMOV", 1), C("DATA_ATU", 10), C("USUARIO", 12)}});
  // The header width and NUM_IDENT must change together. NUM_IDENT begins at character 209, so
  // SIGLA_EST begins at 224 in the current layout and at 223 in the previous one, and everything
  // after it moves by one as well, ending at 718 or 717.
  l.push_back({"LMORV018", anterior ? 717 : 718,
               {C("PROF_ID", 16), C("CPF_PROF", 11), C("PISPASEP", 11), C("NOME_PROF", 60), C("NOME_MAE", 60),
                C("DATA_NASC", 10), C("COD_MUN", 7), C("SEXO", 1), C("NUM_LIVRO", 8), C("NUM_FOLHA", 4),
                C("NUM_TERMO", 8), C("CODORGEMIS", 2), C("DATA_EMISS", 10), C("NUM_IDENT", anterior ? 14 : 15),
                C("SIGLA_EST", 2), C("DTEMIIDENT", 10), C("DATA_ENTRA", 10), C("CTPS_NUMER", 7), C("SERIE", 5),
                C("SIGESTCTPS", 2), C("DTEMISCTPS", 10), C("LOGRADOURO", 40), C("NUMERO", 10), C("COMPLEMENT", 20),
                C("BAIRRODIST", 20), C("COD_CEP", 8), C("DT_INIATIV", 10), C("SIGLA_UF", 2), C("CODESCOLAR", 2),
                C("IND_NACIO", 1), C("NOME_CARTO", 60), C("COD_BANCO", 3), C("NOME_PAIS", 40), C("NUM_AGENC", 5),
                C("CONTA_CC", 14), C("COD_JUX", 15), C("D_TERCVUR", 1), C("STATUS", 1), C("STATUSMOV", 1),
                C("DATA_ATU", 10), C("USUARIO", 12), C("CD_RACA", 2), C("TELEFONE", 40), C("CD_SIT_FAM", 2),
                C("FR_ESCOLAR", 2), C("NOME_PAI", 60), C("CD_TP_LOGR", 3), C("TIT_ELEIT", 13), C("ZONA", 4),
                C("SECAO", 4), C("PORTARIA", 16), C("DT_NATUR", 10), C("CD_PAIS", 3), C("COD_CERTID", 2),
                C("CO_ETNIA", 3), C("DT_JUX", 10)}});
  l.push_back({"LMORV019", 139, {C("UNIDADE_ID", 31), C("CODSERVCOM", 2), C("INDSERVCOM", 1), C("CNPJ", 14),
                                 C("R_SOCIAL", 60), C("COD_MUN", 7), U(), C("STATUSMOV", 1), C("USUARIO", 12),
                                 C("DATA_ATU", 10)}});
  // ConsultaTabela looks for COD_JUX in this list to take it from lmorv018 instead of the link
  // table, so renaming it here means changing the replacement there.
  l.push_back({"LMORV021", 135,
               {C("UNIDADE_ID", 31), C("PROF_ID", 16), C("COD_CBO", 6), B(1), C("IND_VINC", 6), C("CGHORAOUTR", 3),
                C("CG_HORAAMB", 3), B(10), C("CONSELHOID", 2), C("N_REGISTRO", 13), U(), C("STATUSMOV", 1),
                C("USUARIO", 12), C("DATA_ATU", 10), C("COD_JUX", 15), C("TP_PRECEPTOR", 1), C("TP_RESIDENTE", 1),
                C("CGHORAHOSP", 3)}});
  l.push_back({"LMORV024", 30, {C("NUM_AGEN", 5), C("NOME_AGENC", 20), C("UF_AGENC", 2), C("COD_BANCO", 3)}});
  // The last field is computed, so colunas leaves it out and the query ends with CNPJCPF. That
  // code fills characters 67 to 80 and the company name 81 to 140. The name given here is a
  // description, not a column.
  l.push_back({"LMORV032", 140,
               {C("UNIDADE_ID", 31), C("CODSERVICO", 3), C("COD_CARACT", 1), U(), C("STATUSMOV", 1), C("D_AMB", 1),
                C("D_AMBPUV", 1), C("D_HOSP", 1), C("D_HOSPPUV", 1), C("DATA_ATU", 10), C("USUARIO", 12),
                C("COD_CLASS", 3), C("CNPJCPF", 14), {Campo::Tipo::Calculado, 60, "razão social do terceiro"}}});
  // The query keeps only teams whose CD_MOTIVO_DESATIV is null or blank, so characters 132 and 133
  // carry no motive, but they must remain for the fields behind them.
  l.push_back({"LMORV037", 191,
               {C("COD_MUN", 6), C("COD_AREA", 4), C("SEQ_EQUIPE", 8), C("UNIDADE_ID", 31), C("TP_EQUIPE", 2),
                C("NM_REFERENCIA", 60), C("DT_ATIVACAO", 10), C("DT_DESATIVACAO", 10), C("CD_MOTIVO_DESATIV", 2),
                C("CD_TP_DESATIV", 2), C("STATUSMOV", 1), C("DATA_ATU", 10), C("USUARIO", 12),
                C("CO_PROF_PUV_PRECEPTOR", 16), C("CO_KUVE_PRECEPTOR", 7), C("CO_EQUIPE", 10)}});
  l.push_back({"LMORV038", 123,
               {C("COD_MUN", 6), C("COD_AREA", 4), C("SEQ_EQUIPE", 8), C("PROF_ID", 16), C("UNIDADE_ID", 31),
                C("COD_CBO", 6), C("IND_VINC", 6), C("TP_PUV_NAO_PUV", 1), C("FL_EQUIPEMINIMA", 1),
                C("MICROAREA", 2), C("DT_ENTRADA", 10), C("DT_DESLIGAMENTO", 10), C("DATA_ATU", 10),
                C("USUARIO", 12)}});
  // The data ends at character 52 and 82 blanks bring the record to 134. LMORV046 and LMORV072
  // have the same tail without QT_LEITOS, which makes them 129.
  l.push_back({"LMORV045", 134, {C("UNIDADE_ID", 31), C("CO_HABILITACAO", 4), C("CMPT_INICIAL", 6),
                                 C("CMPT_FINAL", 6), C("QT_LEITOS", 5), B(82)}});
  l.push_back({"LMORV046", 129,
               {C("UNIDADE_ID", 31), C("CO_REGRA", 4), C("CMPT_INICIAL", 6), C("CMPT_FINAL", 6), B(82)}});
  l.push_back({"LMORV052", 58, {C("UNIDADE_ID", 31), C("TP_UNID_ID", 2), C("CD_SUBTIPO", 3), C("DATA_ATU", 10),
                                C("USUARIO", 12)}});
  l.push_back({"LMORV058", 75, {C("UNIDADE_ID", 31), C("COD_BANCO", 3), C("NUM_AGENC", 5), C("CONTA_CC", 14),
                                C("DATA_ATU", 10), C("USUARIO", 12)}});
  l.push_back({"LMORV072", 129,
               {C("UNIDADE_ID", 31), C("CO_ADESAO", 4), C("CMPT_INICIAL", 6), C("CMPT_FINAL", 6), B(82)}});
  l.push_back({"NMORV003", 62, {C("COD_CONVEN", 2), C("DESCRICAO", 60)}});
  l.push_back({"NMORV005", 99,
               {C("COD_MUN", 6), C("NOME_MUN", 60), C("UF", 2), C("TP_CADASTRO", 1), C("TP_PACTO", 1),
                C("TP_PLENO_ORIGEM", 1), C("TP_ENVIA", 1), C("TP_CIB_ZOG", 1), C("TP_ENVIA_KUVE", 1), C("TP_MAC", 1),
                C("CMPT_INI_PACTO", 6), C("CMPT_FIM_PACTO", 6), C("CMPT_INI_CIB_ZOG", 6), C("CMPT_FIM_CIB_ZOG", 6),
                C("CMPT_INI_MAC", 6)}});
  l.push_back({"NMORV026", 68, {C("COD_CBO", 6), C("DESCRICAO", 60), C("INDPROFISS", 1), C("TP_CBO_SAUDE", 1)}});
  // These names are selected from two tables, nmorv041 and nmorv093, so a column added here must
  // exist in both.
  l.push_back({"NMORV041", 18, {C("CD_SERV", 3), C("CD_CLASS", 3), C("SEQUENCIAL", 6), C("CD_ATIV", 6)}});
  // The table name is the file's name; for this layout and NMORV073 the query reads the table of
  // that name with "_temp" added.
  l.push_back({"NMORV071", 34, {C("KUVE", 7), C("CPF_PROF", 11), C("COD_JUX", 15), C("FL_ART_PORTARIA", 1)}});
  l.push_back({"NMORV073", 33, {C("UNIDADE_ID", 31), C("INTERNACAO", 1), C("AMBULATORIAL", 1)}});
  return l;
}

}  // namespace

// Both variants are built on the first call, whichever is asked for, and then live until the
// program ends. References to them, and the pointers LayoutDe returns, therefore stay valid;
// nothing may modify them.
const std::vector<Layout>& Layouts(bool anterior) {
  static const std::vector<Layout> atual = montaLayouts(false);
  static const std::vector<Layout> previo = montaLayouts(true);
  return anterior ? previo : atual;
}

// A linear search that ignores case; an unknown table gives a null pointer, which the caller has
// to check. The pointer refers to the shared list and must not be deleted.
const Layout* LayoutDe(const QString& tabela, bool anterior) {
  for (const Layout& l : Layouts(anterior))
    if (tabela.compare(QLatin1String(l.tabela), Qt::CaseInsensitive) == 0) return &l;
  return nullptr;
}

// Counts all kinds of field, fixed, blank and computed included, so it can exceed the width of the
// queried columns. For LMORV032 it is 140, of which 60 are computed and 1 is fixed.
int Layout::largura() const {
  int total = 0;
  for (const Campo& c : campos) total += c.tamanho;
  return total;
}

// Fixed, blank and computed fields are skipped, so an index into this list is not an index into
// campos. Code that walks the fields must advance in the intermediate line only on a Coluna.
QStringList Layout::colunas() const {
  QStringList r;
  for (const Campo& c : campos)
    if (c.tipo == Campo::Tipo::Coluna) r << QString::fromLatin1(c.nome);
  return r;
}

}  // namespace qor
