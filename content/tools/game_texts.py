"""Every text the driving scenes, the level grid, the loading screens and the first screen show,
in the game's six languages. English is the scene text and the key.

Order of each entry: English, Turkish, German, Italian, French, Portuguese."""

GAME_TABLE = [
    # Common to the menu and the levels
    ("MENU", "MENÜ", "MENÜ", "MENU", "MENU", "MENU"),
    ("LEVEL", "BÖLÜM", "LEVEL", "LIVELLO", "NIVEAU", "FASE"),
    # Turkish counts without the plural.
    ("+1000 COINS", "+1000 PARA", "+1000 MÜNZEN", "+1000 MONETE", "+1000 PIÈCES", "+1000 MOEDAS"),

    # The first screen, before a language is chosen: each language's prompt beside the English.
    ("Dil seç · Choose your language", "Dil seç · Choose your language", "Sprache wählen · Choose your language",
     "Scegli la lingua · Choose your language", "Choisis ta langue · Choose your language",
     "Escolha o idioma · Choose your language"),
    ("Press any key to continue", "Devam etmek için bir tuşa bas", "Drücke eine Taste, um fortzufahren",
     "Premi un tasto per continuare", "Appuie sur une touche pour continuer",
     "Pressione qualquer tecla para continuar"),
    ("HIGHWAY - SUNNY", "OTOYOL - GÜNEŞLİ", "AUTOBAHN - SONNIG", "AUTOSTRADA - SOLE", "AUTOROUTE - SOLEIL",
     "RODOVIA - SOL"),
    ("HIGHWAY - NIGHT", "OTOYOL - GECE", "AUTOBAHN - NACHT", "AUTOSTRADA - NOTTE", "AUTOROUTE - NUIT",
     "RODOVIA - NOITE"),
    ("HIGHWAY - RAINY", "OTOYOL - YAĞMURLU", "AUTOBAHN - REGEN", "AUTOSTRADA - PIOGGIA", "AUTOROUTE - PLUIE",
     "RODOVIA - CHUVA"),

    # The continue offer after a fall
    ("CONTINUE?", "DEVAM?", "WEITER?", "CONTINUARE?", "CONTINUER ?", "CONTINUAR?"),
    ("Watch a video to go on from the last checkpoint.", "Son kontrol noktasından devam için bir video izle.",
     "Sieh ein Video und fahr ab dem letzten Checkpoint weiter.", "Guarda un video e riparti dall'ultimo checkpoint.",
     "Regarde une vidéo pour repartir du dernier point de contrôle.",
     "Assista a um vídeo e continue do último checkpoint."),
    ("▶ WATCH", "▶ İZLE", "▶ ANSEHEN", "▶ GUARDA", "▶ REGARDER", "▶ ASSISTIR"),
    ("NO THANKS", "HAYIR", "NEIN DANKE", "NO GRAZIE", "NON MERCI", "NÃO, OBRIGADO"),
    ("NO VIDEO RIGHT NOW", "ŞU AN VİDEO YOK", "GERADE KEIN VIDEO", "NESSUN VIDEO ORA", "AUCUNE VIDÉO",
     "SEM VÍDEO AGORA"),
    ("Try again in a moment.", "Birazdan yeniden dene.", "Versuch es gleich noch einmal.", "Riprova tra poco.",
     "Réessaie dans un instant.", "Tente de novo daqui a pouco."),

    # The level grid
    ("LOCKED", "KİLİTLİ", "GESPERRT", "BLOCCATO", "VERROUILLÉ", "BLOQUEADO"),

    # The driving controls
    ("GAS", "GAZ", "GAS", "GAS", "GAZ", "ACELERA"),
    ("BRAKE", "FREN", "BREMSE", "FRENO", "FREIN", "FREIO"),
    ("HAND", "EL FRENİ", "H-BREMSE", "FRENO A MANO", "FREIN À MAIN", "FREIO DE MÃO"),
    ("NOS", "NOS", "NOS", "NOS", "NOS", "NOS"),
    ("II", "II", "II", "II", "II", "II"),  # the pause mark
    ("FLIP", "ÇEVİR", "DREHEN", "RADDRIZZA", "REDRESSER", "DESVIRAR"),
    ("GO", "GİT", "LOS", "VIA", "GO", "VAI"),
    # The in-car buttons
    ("EXIT", "İN", "RAUS", "SCENDI", "SORTIR", "SAIR"),
    ("GET IN", "BİN", "REIN", "SALI", "MONTER", "ENTRAR"),
    # The drive trains keep their short names everywhere.
    ("AWD", "AWD", "AWD", "AWD", "AWD", "AWD"),
    ("RWD", "RWD", "RWD", "RWD", "RWD", "RWD"),
    ("FWD", "FWD", "FWD", "FWD", "FWD", "FWD"),
    ("HORN", "KORNA", "HUPE", "CLACSON", "KLAXON", "BUZINA"),
    ("SIREN", "SİREN", "SIRENE", "SIRENA", "SIRÈNE", "SIRENE"),
    ("TALK", "KONUŞ", "SPRECHEN", "PARLA", "PARLER", "FALAR"),
    ("JUMP", "ZIPLA", "SPRINGEN", "SALTA", "SAUTER", "PULAR"),
    ("WALK TO THE CAR TO GET IN", "BİNMEK İÇİN ARABAYA YÜRÜ", "ZUM EINSTEIGEN ZUM AUTO", "VAI ALL'AUTO PER SALIRE",
     "VA À LA VOITURE POUR MONTER", "ANDE ATÉ O CARRO PARA ENTRAR"),
    ("Game over", "Oyun bitti", "Spiel vorbei", "Partita finita", "Partie terminée", "Fim de jogo"),
    ("Thief caught!", "Hırsız yakalandı!", "Dieb geschnappt!", "Ladro preso!", "Voleur attrapé !", "Ladrão pego!"),
    ("Car chase complete!", "Araba kovalamacası tamam!", "Verfolgungsjagd geschafft!", "Inseguimento completato!",
     "Course-poursuite réussie !", "Perseguição concluída!"),
    ("Check parking", "Parkı kontrol et", "Parken prüfen", "Controlla il parcheggio", "Vérifie le stationnement",
     "Verifique a vaga"),
    ("Parking inspection", "Park denetimi", "Parkkontrolle", "Controllo parcheggio", "Contrôle du stationnement",
     "Inspeção da vaga"),

    # End, fail and pause panels
    ("LEVEL COMPLETE!", "BÖLÜM TAMAMLANDI!", "LEVEL GESCHAFFT!", "LIVELLO COMPLETATO!", "NIVEAU TERMINÉ !",
     "FASE CONCLUÍDA!"),
    ("NEXT", "SONRAKİ", "WEITER", "AVANTI", "SUIVANT", "PRÓXIMA"),
    ("REPLAY", "TEKRAR", "NOCHMAL", "RIGIOCA", "REJOUER", "DE NOVO"),
    ("YOU FELL!", "DÜŞTÜN!", "ABGESTÜRZT!", "SEI CADUTO!", "TU ES TOMBÉ !", "VOCÊ CAIU!"),
    ("Back to the last checkpoint?", "Son kontrol noktasına dönülsün mü?", "Zurück zum letzten Checkpoint?",
     "Tornare all'ultimo checkpoint?", "Retour au dernier point de contrôle ?",
     "Voltar ao último ponto de controle?"),
    ("RESPAWN", "GERİ DÖN", "ZURÜCK", "RIPRENDI", "REPRENDRE", "RETOMAR"),
    ("RESTART", "BAŞTAN", "NEUSTART", "RICOMINCIA", "REPARTIR", "REINICIAR"),
    ("PAUSED", "DURAKLATILDI", "PAUSE", "IN PAUSA", "PAUSE", "PAUSADO"),
    ("RESUME", "DEVAM", "WEITER", "RIPRENDI", "REPRENDRE", "CONTINUAR"),
    ("ALL CARS?", "TÜM ARABALAR?", "ALLE AUTOS?", "TUTTE LE AUTO?", "TOUTES LES VOITURES ?", "TODOS OS CARROS?"),
    ("Unlock every car", "Tüm arabaları aç", "Alle Autos freischalten", "Sblocca tutte le auto",
     "Débloque toutes les voitures", "Libere todos os carros"),
    ("ALL LEVELS?", "TÜM BÖLÜMLER?", "ALLE LEVEL?", "TUTTI I LIVELLI?", "TOUS LES NIVEAUX ?", "TODAS AS FASES?"),
    ("Unlock every level", "Tüm bölümleri aç", "Alle Level freischalten", "Sblocca tutti i livelli",
     "Débloque tous les niveaux", "Libere todas as fases"),
    ("LATER", "SONRA", "SPÄTER", "PIÙ TARDI", "PLUS TARD", "DEPOIS"),
    # The map
    ("MAP", "HARİTA", "KARTE", "MAPPA", "CARTE", "MAPA"),
    ("CLOSE", "KAPAT", "SCHLIESSEN", "CHIUDI", "FERMER", "FECHAR"),

    # Missions
    ("TIME", "SÜRE", "ZEIT", "TEMPO", "TEMPS", "TEMPO"),
    ("SCORE", "PUAN", "PUNKTE", "PUNTI", "SCORE", "PONTOS"),
    ("MISSION COMPLETE!", "GÖREV TAMAMLANDI!", "MISSION ERFÜLLT!", "MISSIONE COMPIUTA!", "MISSION RÉUSSIE !",
     "MISSÃO CUMPRIDA!"),
    ("REWARD", "ÖDÜL", "BELOHNUNG", "PREMIO", "RÉCOMPENSE", "RECOMPENSA"),
    ("Reward paid. The next mission is open.", "Ödül verildi. Sonraki görev açık.",
     "Belohnung erhalten. Die nächste Mission ist offen.", "Premio pagato. La prossima missione è aperta.",
     "Récompense versée. La mission suivante est ouverte.", "Prêmio pago. A próxima missão está aberta."),
    ("TIME'S UP!", "SÜRE DOLDU!", "ZEIT UM!", "TEMPO SCADUTO!", "TEMPS ÉCOULÉ !", "TEMPO ESGOTADO!"),
    ("Try the course again?", "Parkuru yeniden dene?", "Den Kurs noch einmal fahren?", "Riprovare il percorso?",
     "Retenter le parcours ?", "Tentar o percurso de novo?"),
    ("RETRY", "YENİDEN", "NOCHMAL", "RIPROVA", "REESSAYER", "REPETIR"),

    # Signs over the roads
    ("FINISH", "BİTİŞ", "ZIEL", "ARRIVO", "ARRIVÉE", "CHEGADA"),
    ("STOP", "DUR", "STOP", "STOP", "STOP", "PARE"),
    ("DRAG START", "DRAG BAŞLANGIÇ", "DRAG-START", "PARTENZA DRAG", "DÉPART DRAG", "LARGADA DRAG"),
    # The highway's direction signs, with the distance ("CITY CENTRE 5").
    ("CITY CENTRE", "ŞEHİR MERKEZİ", "STADTMITTE", "CENTRO CITTÀ", "CENTRE-VILLE", "CENTRO"),
    ("HARBOUR", "LİMAN", "HAFEN", "PORTO", "PORT", "PORTO"),
    ("VILLAGE", "KÖY", "DORF", "PAESE", "VILLAGE", "VILA"),
    # Painted in the parking bays: how to park in this one.
    ("PARK", "PARK", "PARKEN", "PARCHEGGIO", "PARKING", "VAGA"),
    ("REVERSE", "GERİ", "RÜCKWÄRTS", "RETRO", "RECUL", "DE RÉ"),
    ("PARALLEL", "PARALEL", "LÄNGS", "PARALLELO", "CRÉNEAU", "BALIZA"),
    ("NO SPEED LIMIT", "HIZ SINIRI YOK", "KEIN TEMPOLIMIT", "NESSUN LIMITE", "PAS DE LIMITE", "SEM LIMITE"),

    # Free ride's quests, gifts and bus route
    ("MEGA RAMP QUEST", "MEGA RAMPA GÖREVİ", "MEGARAMPEN-QUEST", "MISSIONE MEGA RAMPA", "QUÊTE MÉGA RAMPE",
     "MISSÃO MEGA RAMPA"),
    ("PARKING QUEST", "PARK GÖREVİ", "PARK-QUEST", "MISSIONE PARCHEGGIO", "QUÊTE PARKING", "MISSÃO ESTACIONAR"),
    ("DRAG RACE", "DRAG YARIŞI", "DRAGRENNEN", "GARA DRAG", "COURSE DRAG", "CORRIDA DRAG"),
    ("PLAY QUEST", "GÖREVİ OYNA", "QUEST SPIELEN", "GIOCA MISSIONE", "JOUER LA QUÊTE", "JOGAR MISSÃO"),
    ("PLAY DRAG", "DRAG OYNA", "DRAG FAHREN", "GIOCA DRAG", "JOUER DRAG", "JOGAR DRAG"),
    ("GIFT!", "HEDİYE!", "GESCHENK!", "REGALO!", "CADEAU !", "PRESENTE!"),
    ("+200 COINS", "+200 PARA", "+200 MÜNZEN", "+200 MONETE", "+200 PIÈCES", "+200 MOEDAS"),
    ("BUS", "OTOBÜS", "BUS", "BUS", "BUS", "ÔNIBUS"),
    ("BUS STOP", "OTOBÜS DURAĞI", "BUSHALTESTELLE", "FERMATA BUS", "ARRÊT DE BUS", "PONTO DE ÔNIBUS"),
    ("BUS ROUTE", "OTOBÜS HATTI", "BUSLINIE", "LINEA BUS", "LIGNE DE BUS", "LINHA DE ÔNIBUS"),
    ("Stop the bus in a marked bay.", "Otobüsü işaretli cepte durdur.", "Halte den Bus in einer markierten Bucht.",
     "Ferma il bus in una piazzola segnata.", "Arrête le bus dans un emplacement marqué.",
     "Pare o ônibus numa baia marcada."),
]
