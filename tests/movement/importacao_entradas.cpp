// What the reference-file imports make of their input's bytes: a file in
// UTF-8 stores the same rows as its Windows-1252 twin, and a value its
// column cannot take fails the import with the file, the line and the
// field named, every table as it was.
#include "importacao_ambiente.h"

#include <functional>

using importacao_teste::linha;

namespace {

class Entradas : public importacao_teste::Ambiente { };

// A contract manager whose accented texts stand before the fields they
// would push aside if the file were read in the wrong code page.
QStringList gerentes(const QString& nome = "CLÍNICA SAÚDE SÃO JOSÉ", const QString& municipio = "355030")
{
    return {"CNPJ",
            linha({{1, "11222333000181"},
                   {15, nome},
                   {75, "AVENIDA CORAÇÃO"},
                   {135, "120"},
                   {145, "CENTRO"},
                   {205, municipio},
                   {298, "2062"}})};
}

const QStringList kColunasGerentes = {"NU_CNPJ_ADM", "NO_EMPRESARIAL", "NO_LOGRADOURO", "NU_LOGRADOURO",
                                      "NO_BAIRRO",   "CO_MUNICIPIO",   "CO_NATUREZA_JUR"};

}  // namespace

TEST_F(Entradas, ArquivoEmUtf8GravaAsMesmasLinhasQueEmWindows1252)
{
    const struct {
        const char* nome;
        std::function<void()> escreveArquivo;
    } casos[] = {
        {"windows-1252", [&] { escreve("GERENTEADMINCONTRATOS.TXT", gerentes()); }},
        {"utf-8", [&] { escreveUtf8("GERENTEADMINCONTRATOS.TXT", gerentes()); }},
        {"utf-8 com marca de ordem", [&] { escreveUtf8("GERENTEADMINCONTRATOS.TXT", gerentes(), true); }},
        // A letter beyond the 16-bit range is one character of the layout
        // (and folds to its plain letter, as the register's writer folds it).
        {"utf-8 com letra fora do plano básico",
         [&] {
             escreveUtf8("GERENTEADMINCONTRATOS.TXT",
                         gerentes("#LÍNICA SAÚDE SÃO JOSÉ").replaceInStrings("#", QString::fromUtf8("\xF0\x9D\x90\x82")));
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa({"delete from nmorv101"});
        c.escreveArquivo();
        ASSERT_TRUE(imp->Executa(5003300, nullptr, nullptr)) << imp->Erro().toStdString();
        EXPECT_EQ(linhasDe("NMORV101", kColunasGerentes),
                  QStringList{"11222333000181|CLÍNICA SAÚDE SÃO JOSÉ|AVENIDA CORAÇÃO|120|CENTRO|355030|2062"});
    }
}

TEST_F(Entradas, ValorQueAColunaNaoAceitaFalhaAImportacaoSemMudarNenhumaTabela)
{
    executa({"insert into nmorv101 (nu_cnpj_adm, no_empresarial) values ('99888777000166', 'ANTIGA')",
             "insert into nmorv083 (unidade_id, seq_base, ds_base) values ('3550302077485', '00009', 'BASE ANTIGA')"});
    const auto antes = tabelas();
    const struct {
        const char* nome;
        int codigo;
        std::function<void()> escreveArquivos;
        QString mensagem;  // what the error text and the log say
    } casos[] = {
        // The municipality code has room for 7 in the file, 6 in its column.
        {"texto longo demais",
         5003300,
         [&] {
             escreve("GERENTEADMINCONTRATOS.TXT",
                     {"CNPJ", linha({{1, "22333444000199"}, {15, "OUTRA"}}), gerentes("CLINICA", "3550308").last()});
         },
         "Arquivo GERENTEADMINCONTRATOS.TXT, linha 3, campo CO_MUNICIPIO: texto de 7 caracteres, o campo aceita 6 "
         "(\"3550308\")"},
        {"data impossível",
         5002300,
         [&] {
             escreve("BasesDescentralizadasBrasil.txt",
                     {"H", linha({{1, "3550302077485"}, {32, "00001"}, {37, "BASE"}, {514, "31/02/2014"}})});
             escreve("Dolk192Brasil.txt", {"H"});
         },
         "Arquivo BasesDescentralizadasBrasil.txt, linha 2, campo DATA_ATIV: \"31/02/2014\" não é uma data válida "
         "(dd/mm/aaaa)"},
        {"caractere sem lugar no código de página",
         5003300,
         [&] { escreveUtf8("GERENTEADMINCONTRATOS.TXT", gerentes("CLÍNICA ✓")); },
         "Arquivo GERENTEADMINCONTRATOS.TXT, linha 2, campo NO_EMPRESARIAL: o caractere U+2713 não existe no código "
         "de página do banco"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.escreveArquivos();
        EXPECT_FALSE(imp->Executa(c.codigo, nullptr, nullptr));
        EXPECT_EQ(imp->Erro(), c.mensagem);
        EXPECT_TRUE(inst.log().contains(c.mensagem)) << inst.log().toStdString();
        EXPECT_EQ(tabelas(), antes);
    }
}
