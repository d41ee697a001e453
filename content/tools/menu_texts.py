"""Every text the menu and the name screen show, in the game's six languages; the driving
scenes' texts are in game_texts.py. English is the scene text and the key; tr("PLAY") gives the
six texts of a label, and translate_labels() gives every known label of a scene its six texts.

Order of each entry: English, Turkish, German, Italian, French, Portuguese."""
import re

from game_texts import GAME_TABLE
from police_texts import POLICE_TABLE
from ui_kit import Texts, translation

_TABLE = [
    # Common
    ("BACK", "GERİ", "ZURÜCK", "INDIETRO", "RETOUR", "VOLTAR"),
    ("OK", "TAMAM", "OK", "OK", "OK", "OK"),
    ("LOADING...", "YÜKLENİYOR...", "LÄDT...", "CARICAMENTO...", "CHARGEMENT...", "CARREGANDO..."),
    ("CONTINUE", "DEVAM", "WEITER", "CONTINUA", "CONTINUER", "CONTINUAR"),

    # Name screen
    ("WHAT'S YOUR NAME, DRIVER?", "ADIN NE, SÜRÜCÜ?", "WIE HEISST DU, FAHRER?", "COME TI CHIAMI, PILOTA?",
     "QUEL EST TON NOM, PILOTE ?", "QUAL É O SEU NOME, PILOTO?"),
    ("Type your name below and tap CONTINUE.", "Adını aşağıya yaz ve DEVAM'a dokun.",
     "Gib unten deinen Namen ein und tippe auf WEITER.", "Scrivi il tuo nome qui sotto e tocca CONTINUA.",
     "Écris ton nom ci-dessous et touche CONTINUER.", "Digite seu nome abaixo e toque em CONTINUAR."),

    # Main page
    ("PLAY", "OYNA", "SPIELEN", "GIOCA", "JOUER", "JOGAR"),
    ("CAREER", "KARİYER", "KARRIERE", "CARRIERA", "CARRIÈRE", "CARREIRA"),
    ("MISSIONS", "GÖREVLER", "MISSIONEN", "MISSIONI", "MISSIONS", "MISSÕES"),
    ("TEST AREA", "TEST ALANI", "TESTGELÄNDE", "AREA TEST", "ZONE D'ESSAI", "ÁREA DE TESTE"),
    ("HIGHWAY", "OTOYOL", "AUTOBAHN", "AUTOSTRADA", "AUTOROUTE", "RODOVIA"),
    # The highway page: the weather of each scene.
    ("SUNNY", "GÜNEŞLİ", "SONNIG", "SOLE", "SOLEIL", "SOL"),
    ("NIGHT", "GECE", "NACHT", "NOTTE", "NUIT", "NOITE"),
    ("RAIN", "YAĞMUR", "REGEN", "PIOGGIA", "PLUIE", "CHUVA"),
    ("GARAGE", "GARAJ", "GARAGE", "GARAGE", "GARAGE", "GARAGEM"),
    ("SHOP", "MAĞAZA", "SHOP", "NEGOZIO", "BOUTIQUE", "LOJA"),
    ("SETTINGS", "AYARLAR", "EINSTELLUNGEN", "IMPOSTAZIONI", "RÉGLAGES", "AJUSTES"),
    ("ABOUT", "HAKKINDA", "INFO", "INFO", "À PROPOS", "SOBRE"),
    ("QUIT", "ÇIKIŞ", "BEENDEN", "ESCI", "QUITTER", "SAIR"),

    # Career page
    ("Pick a mode and press PLAY, or choose a level.", "Bir mod seç ve OYNA'ya bas ya da bir bölüm seç.",
     "Wähle einen Modus und tippe auf SPIELEN oder wähle ein Level.",
     "Scegli una modalità e premi GIOCA, o scegli un livello.",
     "Choisis un mode et appuie sur JOUER, ou choisis un niveau.",
     "Escolha um modo e toque em JOGAR, ou escolha uma fase."),
    ("CAREER MODE", "KARİYER MODU", "KARRIEREMODUS", "MODALITÀ CARRIERA", "MODE CARRIÈRE", "MODO CARREIRA"),
    ("FREE RIDE", "SERBEST SÜRÜŞ", "FREIE FAHRT", "GUIDA LIBERA", "BALADE LIBRE", "PASSEIO LIVRE"),
    ("FREE RIDE ONLINE", "ÇEVRİMİÇİ SÜRÜŞ", "FREIE FAHRT ONLINE", "GUIDA LIBERA ONLINE", "BALADE EN LIGNE",
     "PASSEIO ONLINE"),
    ("MEGA RAMP ONLINE", "ÇEVRİMİÇİ RAMPA", "MEGARAMPE ONLINE", "MEGA RAMPA ONLINE", "MÉGA RAMPE EN LIGNE",
     "MEGA RAMPA ONLINE"),
    ("PLAY AS POLICE", "POLİS OL", "ALS POLIZEI", "GIOCA DA POLIZIA", "JOUER LA POLICE", "JOGAR COMO POLÍCIA"),
    ("PLAY AS RACER", "YARIŞÇI OL", "ALS RENNFAHRER", "GIOCA DA PILOTA", "JOUER LE PILOTE", "JOGAR COMO PILOTO"),
    ("MEGA RAMP LEVELS", "RAMPA BÖLÜMLERİ", "MEGARAMPEN-LEVEL", "LIVELLI MEGA RAMPA", "NIVEAUX MÉGA RAMPE",
     "FASES MEGA RAMPA"),
    ("PARKING LEVELS", "PARK BÖLÜMLERİ", "PARK-LEVEL", "LIVELLI PARCHEGGIO", "NIVEAUX PARKING",
     "FASES DE ESTACIONAR"),
    ("CHOOSE A LEVEL", "BÖLÜM SEÇ", "LEVEL WÄHLEN", "SCEGLI UN LIVELLO", "CHOISIS UN NIVEAU", "ESCOLHA UMA FASE"),
    ("MEGA RAMP", "MEGA RAMPA", "MEGARAMPE", "MEGA RAMPA", "MÉGA RAMPE", "MEGA RAMPA"),
    ("PARKING", "PARK ETME", "PARKEN", "PARCHEGGIO", "PARKING", "ESTACIONAR"),

    # Garage
    ("Drag to turn the car", "Arabayı çevirmek için sürükle", "Ziehen, um das Auto zu drehen",
     "Trascina per girare l'auto", "Fais glisser pour tourner la voiture", "Arraste para girar o carro"),
    ("SELECT", "SEÇ", "WÄHLEN", "SCEGLI", "CHOISIR", "ESCOLHER"),
    ("SELECTED", "SEÇİLDİ", "GEWÄHLT", "SCELTA", "CHOISIE", "ESCOLHIDO"),
    ("CUSTOMIZE", "MODİFİYE", "TUNING", "PERSONALIZZA", "PERSONNALISER", "PERSONALIZAR"),
    ("BUY", "SATIN AL", "KAUFEN", "COMPRA", "ACHETER", "COMPRAR"),
    ("TOP SPEED", "AZAMİ HIZ", "HÖCHSTTEMPO", "VELOCITÀ MAX", "VITESSE MAX", "VELOCIDADE MÁX"),
    ("HATCHBACK", "HATCHBACK", "KOMPAKTWAGEN", "UTILITARIA", "CITADINE", "HATCH"),
    ("SEDAN", "SEDAN", "LIMOUSINE", "BERLINA", "BERLINE", "SEDÃ"),
    ("COUPÉ", "KUPE", "COUPÉ", "COUPÉ", "COUPÉ", "CUPÊ"),
    ("ESTATE", "STATION WAGON", "KOMBI", "STATION WAGON", "BREAK", "PERUA"),
    ("MUSCLE CAR", "MUSCLE CAR", "MUSCLE-CAR", "MUSCLE CAR", "MUSCLE CAR", "MUSCLE CAR"),
    ("SUPERCAR", "SÜPER ARABA", "SUPERSPORTWAGEN", "SUPERCAR", "SUPERCAR", "SUPERCARRO"),
    ("INTERCEPTOR", "ÖNLEYİCİ", "ABFANGJÄGER", "INTERCETTORE", "INTERCEPTEUR", "INTERCEPTADOR"),
    ("SEDAN OFF-ROAD", "ARAZİ SEDAN", "LIMOUSINE OFFROAD", "BERLINA OFF-ROAD", "BERLINE TOUT-TERRAIN",
     "SEDÃ OFF-ROAD"),
    ("CHANGES SAVED", "DEĞİŞİKLİKLER KAYDEDİLDİ", "ÄNDERUNGEN GESPEICHERT", "MODIFICHE SALVATE",
     "MODIFICATIONS ENREGISTRÉES", "ALTERAÇÕES SALVAS"),
    ("CHOOSE YOUR CAR", "ARABANI SEÇ", "WÄHLE DEIN AUTO", "SCEGLI LA TUA AUTO", "CHOISIS TA VOITURE",
     "ESCOLHA SEU CARRO"),
    ("Buy a car or select one you own, then press PLAY.",
     "Bir araba satın al ya da sahip olduğun birini seç, sonra OYNA'ya bas.",
     "Kaufe ein Auto oder wähle eines, das dir gehört, dann tippe auf SPIELEN.",
     "Compra un'auto o scegline una tua, poi premi GIOCA.",
     "Achète une voiture ou choisis-en une à toi, puis appuie sur JOUER.",
     "Compre um carro ou escolha um seu, depois toque em JOGAR."),

    # Shop
    ("CARS", "ARABALAR", "AUTOS", "AUTO", "VOITURES", "CARROS"),
    ("Seven cars and an off-road beast, from the hatchback to the supercar.",
     "Hatchback'ten süper arabaya yedi araba ve bir arazi canavarı.",
     "Sieben Autos und ein Geländemonster, vom Kompaktwagen bis zum Supersportwagen.",
     "Sette auto e una belva fuoristrada, dall'utilitaria alla supercar.",
     "Sept voitures et un monstre tout-terrain, de la citadine à la supercar.",
     "Sete carros e uma fera off-road, do hatch ao supercarro."),
    ("COINS", "PARALAR", "MÜNZEN", "MONETE", "PIÈCES", "MOEDAS"),
    ("Every career level you finish pays 1000 coins.", "Bitirdiğin her kariyer bölümü 1000 para kazandırır.",
     "Jedes abgeschlossene Karriere-Level bringt 1000 Münzen.",
     "Ogni livello della carriera completato vale 1000 monete.",
     "Chaque niveau de carrière terminé rapporte 1000 pièces.",
     "Cada fase da carreira concluída paga 1000 moedas."),
    ("UNLOCK ALL", "HEPSİNİ AÇ", "ALLES FREISCHALTEN", "SBLOCCA TUTTO", "TOUT DÉBLOQUER", "DESBLOQUEAR TUDO"),
    ("Every level and every car at once.", "Tüm bölümler ve tüm arabalar tek seferde.",
     "Alle Level und alle Autos auf einmal.", "Tutti i livelli e tutte le auto in una volta.",
     "Tous les niveaux et toutes les voitures d'un coup.", "Todas as fases e todos os carros de uma vez."),
    ("MORE", "DETAY", "MEHR", "DETTAGLI", "DÉTAILS", "DETALHES"),
    ("FREE COINS", "BEDAVA PARA", "GRATIS-MÜNZEN", "MONETE GRATIS", "PIÈCES GRATUITES", "MOEDAS GRÁTIS"),
    ("Watch a video to the end for 200 coins.", "Bir videoyu sonuna kadar izle, 200 para kazan.",
     "Sieh dir ein Video bis zum Ende an: 200 Münzen.", "Guarda un video fino alla fine: 200 monete.",
     "Regarde une vidéo jusqu'au bout : 200 pièces.", "Assista a um vídeo até o fim: 200 moedas."),
    ("WATCH", "İZLE", "ANSEHEN", "GUARDA", "REGARDER", "ASSISTIR"),
    ("Unlocking everything at once comes in a later update. Until then, finish career levels to open them one by one.",
     "Her şeyi tek seferde açmak sonraki bir güncellemeyle gelecek. O zamana kadar kariyer bölümlerini bitirerek "
     "onları tek tek aç.",
     "Alles auf einmal freischalten kommt mit einem späteren Update. Bis dahin schließe Karriere-Level ab, um sie "
     "nacheinander zu öffnen.",
     "Sbloccare tutto in una volta arriverà con un prossimo aggiornamento. Nel frattempo completa i livelli della "
     "carriera per aprirli uno alla volta.",
     "Tout débloquer d'un coup arrivera dans une prochaine mise à jour. D'ici là, termine les niveaux de carrière "
     "pour les ouvrir un par un.",
     "Desbloquear tudo de uma vez chega em uma próxima atualização. Até lá, conclua fases da carreira para "
     "abri-las uma a uma."),

    # Customization
    ("PAINT", "BOYA", "LACK", "VERNICE", "PEINTURE", "PINTURA"),
    ("WHEELS", "JANTLAR", "FELGEN", "CERCHI", "JANTES", "RODAS"),
    ("WINDOWS", "CAMLAR", "SCHEIBEN", "VETRI", "VITRES", "VIDROS"),
    ("STICKERS", "ÇIKARTMALAR", "STICKER", "ADESIVI", "STICKERS", "ADESIVOS"),
    ("SPOILERS", "SPOYLERLER", "SPOILER", "ALETTONI", "AILERONS", "AEROFÓLIOS"),
    ("ENGINE", "MOTOR", "MOTOR", "MOTORE", "MOTEUR", "MOTOR"),
    ("SUSPENSION", "SÜSPANSİYON", "FAHRWERK", "SOSPENSIONI", "SUSPENSION", "SUSPENSÃO"),
    ("PLATE", "PLAKA", "KENNZEICHEN", "TARGA", "PLAQUE", "PLACA"),
    ("BODY COLOUR", "GÖVDE RENGİ", "KAROSSERIEFARBE", "COLORE CARROZZERIA", "COULEUR DE CAISSE",
     "COR DA CARROCERIA"),
    ("PRINTS", "DESENLER", "DESIGNS", "LIVREE", "MOTIFS", "ESTAMPAS"),
    ("RIM COLOUR", "JANT RENGİ", "FELGENFARBE", "COLORE CERCHI", "COULEUR DES JANTES", "COR DAS RODAS"),
    ("RIMS", "JANTLAR", "FELGEN", "CERCHI", "JANTES", "RODAS"),
    ("WINDOW TINT", "CAM FİLMİ", "SCHEIBENTÖNUNG", "VETRI OSCURATI", "TEINTE DES VITRES", "INSULFILM"),
    ("STICKER COLOUR", "ÇIKARTMA RENGİ", "STICKERFARBE", "COLORE ADESIVI", "COULEUR DES STICKERS",
     "COR DOS ADESIVOS"),
    # The paint picker's tabs and sliders: the colour models' usual letters in each language
    # (French says RVB, rouge vert bleu, and TSV, teinte saturation valeur).
    ("HSV", "HSV", "HSV", "HSV", "TSV", "HSV"),
    ("RGB", "RGB", "RGB", "RGB", "RVB", "RGB"),
    ("H", "H", "H", "H", "T", "H"),
    ("S", "S", "S", "S", "S", "S"),
    ("V", "V", "V", "V", "V", "V"),
    ("R", "R", "R", "R", "R", "R"),
    ("G", "G", "G", "G", "V", "G"),
    ("B", "B", "B", "B", "B", "B"),
    ("A", "A", "A", "A", "A", "A"),
    ("NONE", "YOK", "KEINE", "NIENTE", "AUCUN", "NADA"),
    ("IN USE", "AKTİF", "AKTIV", "IN USO", "UTILISÉ", "EM USO"),
    ("USE", "TAK", "NIMM", "USA", "POSER", "USAR"),
    ("OWNED", "SENİN", "GEKAUFT", "TUO", "ACQUIS", "SEU"),
    ("INCLUDED", "DAHİL", "ENTHALTEN", "INCLUSO", "INCLUS", "INCLUÍDO"),
    ("STAGE 1", "SEVİYE 1", "STUFE 1", "LIVELLO 1", "NIVEAU 1", "NÍVEL 1"),
    ("STAGE 2", "SEVİYE 2", "STUFE 2", "LIVELLO 2", "NIVEAU 2", "NÍVEL 2"),
    ("STAGE 3", "SEVİYE 3", "STUFE 3", "LIVELLO 3", "NIVEAU 3", "NÍVEL 3"),
    ("More torque for every drive.", "Her sürüşte daha fazla tork.", "Mehr Drehmoment für jede Fahrt.",
     "Più coppia per ogni corsa.", "Plus de couple à chaque course.", "Mais torque em cada corrida."),
    ("FRONT", "ÖN", "VORNE", "ANTERIORE", "AVANT", "DIANTEIRA"),
    ("REAR", "ARKA", "HINTEN", "POSTERIORE", "ARRIÈRE", "TRASEIRA"),
    ("Set the travel, then buy to keep it.", "Yüksekliği ayarla, saklamak için satın al.",
     "Federweg einstellen, dann kaufen und behalten.",
     "Regola l'escursione, poi compra per tenerla.", "Règle le débattement, puis achète-le pour le garder.",
     "Ajuste o curso e compre para mantê-lo."),
    ("LICENCE PLATE", "PLAKA", "KENNZEICHEN", "TARGA", "PLAQUE", "PLACA"),
    ("Shown on your car and as your name online.", "Arabanda ve çevrimiçi adın olarak görünür.",
     "Steht an deinem Auto und ist online dein Name.", "Appare sulla tua auto e come tuo nome online.",
     "Affichée sur ta voiture et comme ton nom en ligne.", "Aparece no seu carro e como seu nome online."),
    ("EDIT", "DÜZENLE", "ÄNDERN", "MODIFICA", "MODIFIER", "EDITAR"),
    ("SAVE", "KAYDET", "SPEICHERN", "SALVA", "ENREGISTRER", "SALVAR"),

    # Settings
    ("GRAPHICS", "GRAFİK", "GRAFIK", "GRAFICA", "GRAPHISMES", "GRÁFICOS"),
    ("PERFORMANCE", "PERFORMANS", "LEISTUNG", "PRESTAZIONI", "PERFORMANCES", "DESEMPENHO"),
    ("CONTROLS", "KONTROLLER", "STEUERUNG", "COMANDI", "COMMANDES", "CONTROLES"),
    ("LANGUAGE", "DİL", "SPRACHE", "LINGUA", "LANGUE", "IDIOMA"),
    ("LOW", "DÜŞÜK", "NIEDRIG", "BASSA", "BASSE", "BAIXA"),
    ("MEDIUM", "ORTA", "MITTEL", "MEDIA", "MOYENNE", "MÉDIA"),
    ("HIGH", "YÜKSEK", "HOCH", "ALTA", "HAUTE", "ALTA"),
    ("Lower quality runs smoother on older phones.", "Düşük kalite eski telefonlarda daha akıcı çalışır.",
     "Niedrige Qualität läuft auf älteren Handys flüssiger.",
     "Una qualità più bassa è più fluida sui telefoni meno recenti.",
     "Une qualité plus basse est plus fluide sur les anciens téléphones.",
     "Qualidade mais baixa roda melhor em celulares antigos."),
    ("TRAFFIC", "TRAFİK", "VERKEHR", "TRAFFICO", "CIRCULATION", "TRÂNSITO"),
    ("TREES", "AĞAÇLAR", "BÄUME", "ALBERI", "ARBRES", "ÁRVORES"),
    ("TABLES", "MASALAR", "TISCHE", "TAVOLI", "TABLES", "MESAS"),
    ("TRAFFIC SIGNS", "TRAFİK LEVHALARI", "SCHILDER", "SEGNALI STRADALI", "PANNEAUX", "PLACAS"),
    ("CONES", "KONİLER", "PYLONEN", "CONI", "CÔNES", "CONES"),
    ("STREET LAMPS", "SOKAK LAMBALARI", "LATERNEN", "LAMPIONI", "LAMPADAIRES", "POSTES DE LUZ"),
    ("FPS COUNTER", "FPS SAYACI", "FPS-ANZEIGE", "CONTATORE FPS", "COMPTEUR FPS", "CONTADOR FPS"),
    ("ON", "AÇIK", "AN", "SÌ", "OUI", "SIM"),
    ("OFF", "KAPALI", "AUS", "NO", "NON", "NÃO"),
    ("Changes apply from your next drive.", "Değişiklikler bir sonraki sürüşte geçerli olur.",
     "Änderungen gelten ab der nächsten Fahrt.", "Le modifiche valgono dalla prossima corsa.",
     "Les changements s'appliquent à la prochaine course.", "As mudanças valem a partir da próxima corrida."),
    ("BUTTONS", "BUTONLAR", "TASTEN", "PULSANTI", "BOUTONS", "BOTÕES"),
    ("STEERING WHEEL", "DİREKSİYON", "LENKRAD", "VOLANTE", "VOLANT", "VOLANTE"),
    ("TILT", "EĞİM", "NEIGEN", "INCLINA", "INCLINAISON", "INCLINAR"),
    ("How you steer in the car.", "Arabada nasıl direksiyon kullanacağın.", "So lenkst du im Auto.",
     "Come sterzi in auto.", "Ta façon de diriger la voiture.", "Como você dirige o carro."),

    # About
    ("A driving game of mega ramps, parking courses and an open city.",
     "Mega rampalar, park parkurları ve açık bir şehirle dolu bir sürüş oyunu.",
     "Ein Fahrspiel mit Megarampen, Parkkursen und einer offenen Stadt.",
     "Un gioco di guida con mega rampe, percorsi di parcheggio e una città aperta.",
     "Un jeu de conduite avec méga rampes, parcours de parking et une ville ouverte.",
     "Um jogo de direção com mega rampas, circuitos de estacionamento e uma cidade aberta."),
    ("Built with SDL2, OpenGL ES, Bullet Physics, ENet and SQLite.",
     "SDL2, OpenGL ES, Bullet Physics, ENet ve SQLite ile yapıldı.",
     "Erstellt mit SDL2, OpenGL ES, Bullet Physics, ENet und SQLite.",
     "Realizzato con SDL2, OpenGL ES, Bullet Physics, ENet e SQLite.",
     "Conçu avec SDL2, OpenGL ES, Bullet Physics, ENet et SQLite.",
     "Feito com SDL2, OpenGL ES, Bullet Physics, ENet e SQLite."),
    ("VERSION 1.0", "SÜRÜM 1.0", "VERSION 1.0", "VERSIONE 1.0", "VERSION 1.0", "VERSÃO 1.0"),

    # Popups
    ("NO CAR YET", "HENÜZ ARABA YOK", "NOCH KEIN AUTO", "ANCORA NESSUNA AUTO", "PAS ENCORE DE VOITURE",
     "AINDA SEM CARRO"),
    ("Buy a car and select it in the garage before you drive.",
     "Sürmeden önce garajda bir araba satın al ve seç.",
     "Kaufe ein Auto und wähle es in der Garage, bevor du fährst.",
     "Compra un'auto e sceglila nel garage prima di guidare.",
     "Achète une voiture et choisis-la au garage avant de rouler.",
     "Compre um carro e escolha-o na garagem antes de dirigir."),
    ("NOT ENOUGH COINS", "YETERSİZ PARA", "NICHT GENUG MÜNZEN", "MONETE INSUFFICIENTI", "PAS ASSEZ DE PIÈCES",
     "MOEDAS INSUFICIENTES"),
    ("Finish career levels to earn more coins.", "Daha fazla para kazanmak için kariyer bölümlerini bitir.",
     "Schließe Karriere-Level ab, um mehr Münzen zu verdienen.",
     "Completa i livelli della carriera per guadagnare più monete.",
     "Termine des niveaux de carrière pour gagner plus de pièces.",
     "Conclua fases da carreira para ganhar mais moedas."),
    ("YOUR LICENCE PLATE", "PLAKAN", "DEIN KENNZEICHEN", "LA TUA TARGA", "TA PLAQUE", "SUA PLACA"),
]

_TABLE += GAME_TABLE
_TABLE += POLICE_TABLE

_TEXTS = {row[0]: Texts(en=row[0], tr=row[1], de=row[2], it=row[3], fr=row[4], pt=row[5]) for row in _TABLE}
if len(_TEXTS) != len(_TABLE):
    raise SystemExit("menu_texts: an English text is listed twice")


def tr(english):
    """The six texts of a label, by its English text."""
    try:
        return _TEXTS[english]
    except KeyError:
        raise SystemExit("menu_texts: no translations for %r" % english) from None


def word_texts(english):
    """The six texts of a word that the game writes into a label itself (DilSistemim), by its
    English text."""
    return dict(translation(tr(english)), type="DilSistemim")


# A number before or after a known text ("+1000 COINS", "LEVEL 12") reads the same in every language.
_NUMBERED = re.compile(r"^(?:(?P<before>[+-]?\d+ )(?P<rest>.+)|(?P<head>.+?)(?P<after> \d+))$")


def lookup(text):
    """The six texts of a scene text, or None when the table does not know it."""
    if text in _TEXTS:
        return _TEXTS[text]
    m = _NUMBERED.match(text)
    if m and m.group("before") and m.group("rest") in _TEXTS:
        return Texts(*(m.group("before") + t for t in _TEXTS[m.group("rest")]))
    if m and m.group("head") in _TEXTS:
        return Texts(*(t + m.group("after") for t in _TEXTS[m.group("head")]))
    return None


def translate_labels(objects):
    """Gives every label and 3D sign under `objects` whose text the table knows its translated-label
    behaviour, unless it already has one. Returns `objects`."""
    for obj in objects:
        components = obj.get("components", [])
        if not any(c["type"] in ("DilSistemim1", "DilSistemim") for c in components):
            for c in components:
                if c["type"] in ("Text", "TextMesh") and c.get("text"):
                    texts = lookup(c["text"])
                    if texts:
                        component = translation(texts)
                        if c["type"] == "TextMesh":
                            component["textMesh"] = component.pop("uiTextDosyasi")
                        components.append(component)
                    break
        translate_labels(obj.get("children", []))
    return objects
