// TFrmEstabelecimento: the establishment's geographic position, placed on
// the map dialog, stored locally and sent to the register owner's
// coordinates service.
#include "foundation/cipher.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "foundation/error_log.h"
#include "foundation/settings.h"
#include "frontend/dlg_coordenadas.h"
#include "frontend/frm_estabelecimento.h"
#include "platform/ui/mensagem.h"
#include "platform/web/atlz_crd.h"
#include "records/dm_cadastros.h"
#include "ui_frm_estabelecimento_identificacao.h"

#include <QDate>
#include <QLineEdit>
#include <QUrl>

namespace {

// The register's national owner, as the confirmation names it.
const QString kDonoCadastro = QStringLiteral("gestor nacional do cadastro");

}  // namespace

void TFrmEstabelecimento::suiBtnLocalizacaoClick()
{
    const TEstabelecimento& held = m_mod.simplificado.Estabelecimento();
    // The dialog needs an establishment with an id, web access allowed and a live connection. They
    // are checked in that order, so the connection is tested only when the first two hold.
    if (held.unidade_id.isEmpty() || !m_mod.main.AcessoWeb() || !m_mod.main.InternetAtiva(QString()))
        return;
    TfrmDlgCoordenadasSimplificado dlg(this);
    // The dialog hands the confirmed position back through this callback, and its result decides
    // whether the dialog may close. Capturing the form is sound because the dialog is local and
    // ends before this method returns.
    dlg.setGravaLocalizacao(
        [this](const QString& latitude, const QString& longitude) { return GravaLocalizacao(latitude, longitude); });
    // The position comes from the held record but the name and address come from the edits, so the
    // dialog shows what is typed even if it is not saved yet.
    dlg.Prepara(held.nu_latitude, held.nu_longitude, m_ui->edtNoKuve->text(), m_ui->edtNomeFantasia->text(),
                m_ui->edtLogradouro->text(), m_ui->edtNoLogradouro->text(), m_ui->edtBairro->text(),
                m_ui->edtNomeMun->text(), m_ui->edtUf->text(), held.unidade_id);
    dlg.exec();
}

bool TFrmEstabelecimento::GravaLocalizacao(const QString& latitude, const QString& longitude)
{
    // Declining returns true, which lets the dialog close with nothing stored; true therefore does
    // not mean that a position was saved.
    if (Mensagem(ui::kindPergunta,
                 QStringLiteral("ATENÇÃO : Para o ") + kDonoCadastro +
                     QStringLiteral(", a localização geográfica informada e confirmada é a que passará a prevalecer "
                                    "na base Federal e, que será utilizada para ações em saúde no nível Federal, "
                                    "Estadual, Municipal e Distrito Federal. Confirma essa alteração ?")) != ui::mrOk)
        return true;
    // Taken once, so the database and both records in memory carry the same date even if midnight
    // passes during the service call.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    TEstabelecimento& held = m_mod.simplificado.Estabelecimento();
    const QString kuve = held.kuve;

    // The service is asked first: when it cannot be reached nothing is
    // stored, so the local database, the held record and the register owner
    // never disagree about what was confirmed.
    bool aceita = false;
    // An establishment without a kuve is not sent to the service: its position is stored locally
    // only, and aceita stays false.
    if (!kuve.isEmpty()) {
        Configuracoes cfg;
        LeConfiguracoes(&cfg);
        QString erro;
        // A missing server address is treated like a failed call: it fills erro, so the method
        // stops before anything is stored.
        if (cfg.servidorWs.isEmpty()) {
            erro = QStringLiteral("o servidor dos serviços web (Servidor_WS, seção [Web] do GKUVE.INI) não foi informado.");
        } else {
            web::SoapClient cliente;
            web::ProxySettings proxy;
            proxy.enabled = m_mod.main.ProxyAtivo();
            proxy.host = m_mod.main.ProxyEndereco();
            // toInt gives 0 for an empty or non-numeric port.
            proxy.port = m_mod.main.ProxyPorta().toInt();
            proxy.user = m_mod.main.ProxyUsuario();
            // The password is kept enciphered in the settings, so it is decoded just before use;
            // an empty one is left unset.
            if (!m_mod.main.ProxySenha().isEmpty())
                proxy.password = Decripta(m_mod.main.ProxySenha());
            cliente.setProxy(proxy);
            if (cliente.bind(web::IAtlzCrd::Interface(), QUrl(cfg.servidorWs), &erro)) {
                // A failed call fills erro and ends the method below. A completed call that
                // answers something other than "ok" leaves erro empty and aceita false, so the
                // position is still stored locally and the final message does not mention the
                // federal base.
                const web::SoapResult r =
                    web::IAtlzCrd(cliente).atlz(Encripta(web::PedidoCoordenadas(kuve, latitude, longitude)));
                if (r.ok)
                    aceita = r.value == QLatin1String("ok");
                else
                    erro = r.error;
            }
        }
        if (!erro.isEmpty()) {
            GravaLogErro(QStringLiteral("uFrmEstabelecimento - GravaLocalizacao - 001 - ") + erro);
            Mensagem(ui::kindPare, QStringLiteral("Não foi possível enviar a localização geográfica ao serviço "
                                                  "de coordenadas: ") +
                                       erro + QStringLiteral("\rNada foi gravado."));
            // False keeps the map dialog open, so the position is not lost and can be confirmed
            // again.
            return false;
        }
    }

    // The records in memory are changed only after this write succeeds, so a failure leaves them
    // with their former position.
    if (!m_mod.cadastros.GravaCoordenadas(held.unidade_id, latitude, longitude, hoje, m_usuario)) {
        Mensagem(ui::kindPare, QStringLiteral("Não foi possível gravar a localização geográfica na base local."));
        return false;
    }
    Mensagem(ui::kindInformacao,
             QStringLiteral("Latitude: ") + latitude + QStringLiteral("\rLongitude: ") + longitude +
                 QStringLiteral("\r\r") +
                 (aceita ? QStringLiteral("Localização geográfica gravada com sucesso na base LOCAL e na base FEDERAL.")
                         : QStringLiteral("Localização geográfica gravada com sucesso.")));
    // Later rebuilds of the record start from the loaded one: both keep them.
    for (TEstabelecimento* e : {&held, m_carregado ? &*m_carregado : nullptr}) {
        // With no loaded establishment the second pointer is null and only the held record is
        // updated.
        if (!e)
            continue;
        e->nu_latitude = latitude;
        e->nu_longitude = longitude;
        e->dt_atu_geo = hoje;
        e->no_usuario_geo = m_usuario;
    }
    return true;
}
