"""The thirty timed missions in one table: what designers tune (title, time, reward, what the
course asks of the driver). The menu's missions list and the game scene's courses are both
generated from it (make_menu.py, mission_courses.py).

Each row: number, title in six languages (English, Turkish, German, Italian, French, Portuguese),
the time in seconds, the coin reward, the kind and the kind's layout.

Kinds:
  ("finish", segments)       reach the finish gate along a road of segments (see mission_courses.py)
  ("ball", segments)         push the ball tagged "Top" along the road into the finish gate
  ("collect", kind, count)   collect objects of one scoring kind (COLLECT_KINDS); `count` are laid
                             out, a few more than the goal where the rules allow

Times: the seconds the missions' driving bot needs for the course, times 2.2 for the first
mission down to 1.4 for the last (and 1.3 more where a ball is pushed), rounded up to five: a
good player beats them with a margin that narrows along the list. The bot must win every course
with 15% of its time to spare.

A won mission writes its "gorevkilit" key for the next mission with the value 1 (the list shows
it open) and pays the reward; the last one opens nothing new.
"""
from ui_kit import Texts

# The nine collecting kinds: the scoring behaviour and the tag of the objects it collects.
COLLECT_KINDS = {
    "stunt": ("StuntPuan", "PuanObjeleri"),
    "traffic": ("TrafikCarpmaScripti", "Trafik Arabalar"),
    "chairs": ("SandalyeCarpScript", "Sandalye"),
    "sand": ("KumCarp", "Kum"),
    "cones": ("KonilereCarp", "Koni"),
    "planes": ("UcakAltindanGec", "Ucak"),
    "boxes": ("KutuCarp", "Kutu"),
    "signs": ("TrafikTableCarp", "TrafikTable"),
    "lamps": ("ParkLambaCarp", "ParkLambasi"),
}

# Road segments of the finish courses, in metres and degrees:
#   ("road", L)        straight road
#   ("turn", deg)      a 90-degree-style corner; positive turns right
#   ("width", w)       the road width from here on
#   ("slalom", n)      n bollards to weave round, on the road
#   ("gate", gap)      two barriers leaving a gap
#   ("kicker", h)      a small ramp to jump, h high
MISSIONS = [
    (1, Texts("FIRST RUN", "İLK TUR", "ERSTE RUNDE", "PRIMO GIRO", "PREMIER TOUR", "PRIMEIRA VOLTA"),
     30, 300, ("finish", [("width", 16), ("road", 150)])),
    (2, Texts("FIRST CORNER", "İLK VİRAJ", "ERSTE KURVE", "PRIMA CURVA", "PREMIER VIRAGE", "PRIMEIRA CURVA"),
     40, 350, ("finish", [("width", 15), ("road", 70), ("turn", 90), ("road", 80)])),
    (3, Texts("STUNT POINTS", "GÖSTERİ PUANI", "STUNTPUNKTE", "PUNTI STUNT", "POINTS CASCADE", "PONTOS DE MANOBRA"),
     90, 400, ("collect", "stunt", 13)),
    (4, Texts("ZIG ZAG", "ZİKZAK", "ZICKZACK", "ZIG ZAG", "ZIGZAG", "ZIGUE-ZAGUE"),
     45, 400, ("finish", [("width", 14), ("road", 40), ("turn", 90), ("road", 40), ("turn", -90), ("road", 60)])),
    (5, Texts("SLALOM", "SLALOM", "SLALOM", "SLALOM", "SLALOM", "SLALOM"),
     40, 450, ("finish", [("width", 14), ("road", 30), ("slalom", 5), ("road", 40)])),
    (6, Texts("NARROW GATE", "DAR KAPI", "ENGES TOR", "PORTA STRETTA", "PORTE ÉTROITE", "PORTÃO ESTREITO"),
     30, 450, ("finish", [("width", 13), ("road", 50), ("gate", 5.0), ("road", 70)])),
    (7, Texts("BUMPER CARS", "ÇARPIŞAN ARABA", "AUTOSCOOTER", "AUTOSCONTRO", "AUTOTAMPONS", "CARRINHO DE BATE"),
     35, 500, ("collect", "traffic", 5)),
    (8, Texts("FIRST JUMP", "İLK ATLAYIŞ", "ERSTER SPRUNG", "PRIMO SALTO", "PREMIER SAUT", "PRIMEIRO SALTO"),
     30, 500, ("finish", [("width", 14), ("road", 50), ("kicker", 1.2), ("road", 70)])),
    (9, Texts("CHAIR CHAOS", "SANDALYE KAOSU", "STUHLCHAOS", "CAOS DI SEDIE", "CHAOS DE CHAISES", "CAOS DE CADEIRAS"),
     95, 600, ("collect", "chairs", 56)),
    (10, Texts("SAND PILES", "KUM YIĞINLARI", "SANDHAUFEN", "MUCCHI DI SABBIA", "TAS DE SABLE", "MONTES DE AREIA"),
     65, 550, ("collect", "sand", 7)),
    (11, Texts("CONE CRUSHER", "KONİ EZİCİ", "HÜTCHENJAGD", "CACCIA AI CONI", "CHASSE AUX CÔNES", "CAÇA AOS CONES"),
     35, 600, ("collect", "cones", 24)),
    (12, Texts("UNDER THE WINGS", "KANATLAR ALTINDA", "UNTER DEN FLÜGELN", "SOTTO LE ALI", "SOUS LES AILES",
               "SOB AS ASAS"),
     25, 650, ("collect", "planes", 4)),
    (13, Texts("DOUBLE BEND", "ÇİFT VİRAJ", "DOPPELKURVE", "DOPPIA CURVA", "DOUBLE VIRAGE", "CURVA DUPLA"),
     40, 600, ("finish", [("width", 12), ("road", 40), ("turn", 90), ("road", 30), ("turn", 90), ("road", 60)])),
    (14, Texts("BALL RUN", "TOP SÜR", "BALLFAHRT", "CORSA COL PALLONE", "BALLE AU BUT", "BOLA NO GOL"),
     50, 700, ("ball", [("width", 16), ("road", 110)])),
    (15, Texts("TIGHT SLALOM", "SIKI SLALOM", "ENGER SLALOM", "SLALOM STRETTO", "SLALOM SERRÉ", "SLALOM APERTADO"),
     35, 650, ("finish", [("width", 12), ("road", 20), ("slalom", 7), ("road", 30)])),
    (16, Texts("GATE AND JUMP", "KAPI VE ATLAYIŞ", "TOR UND SPRUNG", "PORTA E SALTO", "PORTE ET SAUT",
               "PORTÃO E SALTO"),
     30, 700, ("finish", [("width", 12), ("road", 35), ("gate", 4.6), ("road", 30), ("kicker", 1.4), ("road", 60)])),
    (17, Texts("CITY LOOP", "ŞEHİR TURU", "STADTRUNDE", "GIRO IN CITTÀ", "TOUR DE VILLE", "VOLTA NA CIDADE"),
     45, 750, ("finish", [("width", 12), ("road", 40), ("turn", 90), ("road", 50), ("turn", 90), ("road", 50),
                          ("turn", 90), ("road", 30)])),
    (18, Texts("BOX SMASH", "KUTU PARÇALA", "KISTENBRUCH", "SPACCA SCATOLE", "CASSE-BOÎTES", "QUEBRA-CAIXAS"),
     80, 750, ("collect", "boxes", 9)),
    (19, Texts("HAIRPINS", "KESKİN VİRAJLAR", "HAARNADELN", "TORNANTI", "ÉPINGLES", "GRAMPOS"),
     50, 800, ("finish", [("width", 11), ("road", 40), ("turn", 90), ("road", 20), ("turn", 90), ("road", 40),
                          ("turn", -90), ("road", 20), ("turn", -90), ("road", 40)])),
    (20, Texts("SIGN HUNTER", "TABELA AVCISI", "SCHILDERJAGD", "CACCIA AI CARTELLI", "CHASSE AUX PANNEAUX",
               "CAÇA ÀS PLACAS"),
     55, 800, ("collect", "signs", 7)),
    (21, Texts("LONG JUMP", "UZUN ATLAYIŞ", "WEITSPRUNG", "SALTO LUNGO", "SAUT EN LONGUEUR", "SALTO LONGO"),
     25, 850, ("finish", [("width", 11), ("road", 60), ("kicker", 1.8), ("road", 80)])),
    (22, Texts("NEEDLE EYE", "İĞNE DELİĞİ", "NADELÖHR", "CRUNA DELL'AGO", "CHAS D'AIGUILLE", "BURACO DA AGULHA"),
     25, 850, ("finish", [("width", 11), ("road", 40), ("gate", 4.2), ("road", 25), ("gate", 4.2), ("road", 50)])),
    (23, Texts("SNAKE", "YILAN", "SCHLANGE", "SERPENTE", "SERPENT", "SERPENTE"),
     50, 900, ("finish", [("width", 10), ("road", 30), ("slalom", 6), ("turn", 90), ("road", 30), ("slalom", 4),
                          ("road", 20)])),
    (24, Texts("CORNER JUMP", "VİRAJ ATLAYIŞI", "KURVENSPRUNG", "SALTO IN CURVA", "SAUT EN VIRAGE",
               "SALTO NA CURVA"),
     30, 900, ("finish", [("width", 10), ("road", 40), ("turn", -90), ("road", 30), ("kicker", 1.6), ("road", 60)])),
    (25, Texts("LIGHTS OUT", "IŞIKLARI SÖNDÜR", "LICHT AUS", "LUCI SPENTE", "LUMIÈRES ÉTEINTES", "APAGUE AS LUZES"),
     80, 950, ("collect", "lamps", 12)),
    (26, Texts("MAZE", "LABİRENT", "LABYRINTH", "LABIRINTO", "LABYRINTHE", "LABIRINTO"),
     45, 950, ("finish", [("width", 10), ("road", 30), ("turn", 90), ("road", 30), ("turn", -90), ("road", 30),
                          ("turn", -90), ("road", 30), ("turn", 90), ("road", 40)])),
    (27, Texts("BALL SLALOM", "TOPLA SLALOM", "BALLSLALOM", "SLALOM COL PALLONE", "SLALOM AU BALLON",
               "SLALOM COM BOLA"),
     45, 1000, ("ball", [("width", 14), ("road", 40), ("slalom", 3), ("road", 40)])),
    (28, Texts("JUMP AND GATE", "ATLA VE GEÇ", "SPRUNG UND TOR", "SALTO E PORTA", "SAUT ET PORTE", "SALTO E PORTÃO"),
     25, 1100, ("finish", [("width", 10), ("road", 40), ("kicker", 1.6), ("road", 40), ("gate", 4.0), ("road", 40)])),
    (29, Texts("GRAND TOUR", "BÜYÜK TUR", "GROSSE TOUR", "GRAN GIRO", "GRAND TOUR", "GRANDE VOLTA"),
     50, 1200, ("finish", [("width", 10), ("road", 40), ("slalom", 4), ("turn", 90), ("road", 40), ("kicker", 1.6),
                          ("road", 40), ("turn", 90), ("road", 40), ("gate", 4.0), ("road", 30)])),
    (30, Texts("FINAL TEST", "SON SINAV", "LETZTE PRÜFUNG", "PROVA FINALE", "ÉPREUVE FINALE", "PROVA FINAL"),
     45, 1500, ("finish", [("width", 9), ("road", 12), ("slalom", 4), ("turn", -90), ("road", 20), ("gate", 3.8),
                          ("kicker", 1.8), ("road", 30), ("turn", 90), ("road", 15), ("slalom", 3), ("road", 15)])),
]

MISSION_COUNT = 30
assert [m[0] for m in MISSIONS] == list(range(1, MISSION_COUNT + 1)), "one row per mission, in order"

# The missions whose courses the game scene lays out; the list shows the others locked.
BUILT_MISSIONS = frozenset(range(1, MISSION_COUNT + 1))
