// A stand-in for the public map service, for the tests: it draws a plain
// grid in the map element, places the marker by its coordinates and
// "finds" every address at one fixed point.
var ServicoMapa = (function() {
  var ouvintes = [];
  function Mapa(elemento) {
    this.elemento = elemento;
    this.marcadores = [];
    elemento.style.background = '#cfe3c4';
    elemento.style.backgroundImage =
      'linear-gradient(#9bb 1px, transparent 1px), linear-gradient(90deg, #9bb 1px, transparent 1px)';
    elemento.style.backgroundSize = '40px 40px';
    elemento.style.position = 'relative';
  }
  Mapa.prototype.defineTipo = function(tipo) { this.tipo = tipo; };
  Mapa.prototype.zoomContinuo = function() {};
  Mapa.prototype.adicionaControle = function(controle) {};
  Mapa.prototype.centraliza = function(latitude, longitude, zoom) {
    this.centro = [latitude, longitude];
    this.zoom = zoom;
  };
  Mapa.prototype.adicionaMarcador = function(marcador) {
    var ponto = document.createElement('div');
    ponto.id = 'marcador';
    ponto.style.cssText = 'position:absolute;left:370px;top:220px;width:18px;height:18px;' +
      'border-radius:9px;background:#d22;border:2px solid #fff';
    var rotulo = document.createElement('div');
    rotulo.style.cssText = 'position:absolute;left:395px;top:218px;font:bold 13px sans-serif;color:#123';
    var p = marcador.posicao();
    rotulo.textContent = p.latitude + ', ' + p.longitude;
    this.elemento.appendChild(ponto);
    this.elemento.appendChild(rotulo);
    this.marcadores.push(marcador);
  };
  Mapa.prototype.removeMarcador = function(marcador) {
    this.elemento.innerHTML = '';
  };
  function Marcador(latitude, longitude, opcoes) {
    this.latitude = latitude;
    this.longitude = longitude;
  }
  Marcador.prototype.posicao = function() { return {latitude: this.latitude, longitude: this.longitude}; };
  Marcador.prototype.abreJanela = function(texto) { this.janela = texto; };
  Marcador.prototype.fechaJanela = function() { this.janela = null; };
  function Geocodificador() {}
  Geocodificador.prototype.localiza = function(texto, resposta) {
    resposta({sucesso: texto.trim() != '', lugares: [{latitude: -22.906847, longitude: -43.172897}]});
  };
  function evento(alvo, nome, funcao) { ouvintes.push([alvo, nome, funcao]); }
  function dispara(alvo, nome) {
    for (var i = 0; i < ouvintes.length; i++)
      if (ouvintes[i][0] === alvo && ouvintes[i][1] === nome) ouvintes[i][2]();
  }
  return {Mapa: Mapa, Marcador: Marcador, Geocodificador: Geocodificador, evento: evento, dispara: dispara,
          descarrega: function() {}, HIBRIDO: 'hibrido', ZOOM_PEQUENO: 'zoom', MENU_TIPOS: 'tipos'};
})();
