#include <QTreeWidget>
#include <QtTest>

#include "foundation/types/estabelecimento.h"
#include "foundation/types/profissional.h"
#include "frontend/frm_mostra_registro.h"

namespace {

QTreeWidgetItem* secao(QTreeWidget* arvore, const QString& titulo)
{
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
        if (arvore->topLevelItem(i)->text(0) == titulo)
            return arvore->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem* filho(QTreeWidgetItem* no, const QString& titulo)
{
    for (int i = 0; no && i < no->childCount(); ++i)
        if (no->child(i)->text(0) == titulo)
            return no->child(i);
    return nullptr;
}

int camposEscalares(const fields::Table& t)
{
    int n = 0;
    for (const fields::Field& f : t.fields())
        n += (f.kind != fields::Kind::List && f.kind != fields::Kind::Record);
    return n;
}

}  // namespace

class TstRecordViewers : public QObject {
    Q_OBJECT
private slots:
    void professionalWithTwoBonds();
    void establishmentSections();
};

void TstRecordViewers::professionalWithTwoBonds()
{
    TProfissional p;
    p.cpf_prof = "12345678909";
    p.nome_prof = "MARIA DA SILVA";
    TVinculoProf v;
    v.unidade_id = "3550300000001";
    v.cod_cbo = "225125";
    p.vinculos << v;
    v.cod_cbo = "223505";
    p.vinculos << v;

    TFrmMostraTProfissional janela;
    janela.setProfissional(&p);
    janela.show();
    QTreeWidget* arvore = janela.findChild<QTreeWidget*>("TreeView1");
    QVERIFY(arvore);
    QCOMPARE(janela.windowTitle(), QString("Exibe TProfissional"));
    QVERIFY(janela.windowFlags() & Qt::WindowStaysOnTopHint);

    QCOMPARE(arvore->topLevelItemCount(), 3);
    QTreeWidgetItem* raiz = arvore->topLevelItem(0);
    QCOMPARE(raiz->text(0), QString("_12345678909 - MARIA DA SILVA"));
    QVERIFY(filho(raiz, "nome_prof: MARIA DA SILVA"));

    QTreeWidgetItem* vinculos = secao(arvore, "Vínculos");
    QVERIFY(vinculos);
    QCOMPARE(vinculos->childCount(), 2);
    QCOMPARE(vinculos->child(0)->text(0), QString("0"));
    QCOMPARE(vinculos->child(1)->text(0), QString("1"));
    const int linhas = camposEscalares(fields::tableOf<TVinculoProf>());
    QCOMPARE(vinculos->child(0)->childCount(), linhas);
    QCOMPARE(vinculos->child(1)->childCount(), linhas);
    QVERIFY(filho(vinculos->child(0), "cod_cbo: 225125"));
    QVERIFY(filho(vinculos->child(1), "cod_cbo: 223505"));
    QVERIFY(!vinculos->isExpanded());

    QTreeWidgetItem* desligados = secao(arvore, "Vínculos Desligados");
    QVERIFY(desligados);
    QCOMPARE(desligados->childCount(), 0);

    // Shown again, the tree is rebuilt from the record, not added to.
    p.vinculos.removeLast();
    janela.hide();
    janela.show();
    QCOMPARE(arvore->topLevelItemCount(), 3);
    QCOMPARE(secao(arvore, "Vínculos")->childCount(), 1);
}

void TstRecordViewers::establishmentSections()
{
    TEstabelecimento e;
    e.kuve = "1234567";
    e.nome_fanta = "CONSULTORIO";
    e.lInfoHemo = true;
    TEquipe equipe;
    equipe.seq_equipe = "01";
    TProfEquipe membro;
    membro.cpf_prof = "12345678909";
    membro.atend_comp << TKuveAtendCompProf{};
    equipe.profissionais << membro;
    e.equipes << equipe;
    TContrato contrato;
    contrato.servicos << TServContrato{} << TServContrato{};
    e.contratos << contrato;
    e.info_unidade.idEquipes = 1;

    TFrmMostraTEstabelecimento janela;
    janela.setEstabelecimento(&e);
    janela.show();
    QTreeWidget* arvore = janela.findChild<QTreeWidget*>("TreeView1");
    QVERIFY(arvore);

    QTreeWidgetItem* raiz = arvore->topLevelItem(0);
    QCOMPARE(raiz->text(0), QString("_1234567 - CONSULTORIO"));
    QVERIFY(filho(raiz, "lInfoHemo: True"));
    QVERIFY(filho(raiz, "lAtLeitos: False"));
    QCOMPARE(raiz->childCount(), camposEscalares(fields::tableOf<TEstabelecimento>()));

    // 39 sections after the root, an empty list gives a childless node.
    QCOMPARE(arvore->topLevelItemCount(), 1 + 39);
    QCOMPARE(secao(arvore, "Leitos")->childCount(), 0);
    QCOMPARE(arvore->topLevelItem(1)->text(0), QString("Atendimento Prestado"));
    QCOMPARE(arvore->topLevelItem(39)->text(0), QString("InfoUnidade"));
    QVERIFY(filho(secao(arvore, "InfoUnidade"), "idEquipes: 1"));

    QTreeWidgetItem* membros = filho(filho(secao(arvore, "Equipes"), "0"), "Profissionais");
    QVERIFY(membros);
    QTreeWidgetItem* m0 = filho(membros, "0");
    QVERIFY(filho(m0, "cpf_prof: 12345678909"));
    QCOMPARE(filho(m0, "Atendimento Complementar Profissionais")->childCount(), 1);
    QCOMPARE(filho(m0, "Carga Horária Diferenciada Profissionais")->childCount(), 0);
    QCOMPARE(filho(filho(secao(arvore, "Contrato"), "0"), "Serviços do Contrato")->childCount(), 2);
}

QTEST_MAIN(TstRecordViewers)
#include "tst_record_viewers.moc"
