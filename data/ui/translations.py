"""Every interface text in the six languages. make_canvas.py writes these rows to
data/ui/LanguageTranslate.json and checks that every text it puts on a canvas has one.

A row: (the text as authored, English, Chinese, French, Japanese, Portuguese, Spanish). The
authored text is the lookup key; the English column is what an English reader sees.
"""

ROWS = [
    # --- side menu, top bar and panels of the game canvas (a tab button reads as its tab's id) ---
    ("Character", "Character", "人物", "Personnage", "キャラ", "Personagem", "Personaje"),
    ("Explosives", "Explosives", "爆炸物", "Explosifs", "爆発物", "Explosivos", "Explosivos"),
    ("Firearrms", "Firearms", "枪械", "Armes à feu", "銃器", "Armas de fogo", "Armas"),
    ("Stabbing", "Blades", "刀剑", "Lames", "刃物", "Lâminas", "Espadas"),
    ("Powers", "Powers", "能力", "Pouvoirs", "パワー", "Poderes", "Poderes"),
    ("Tools", "Tools", "工具", "Outils", "道具", "Ferramentas", "Herramientas"),
    ("Remove", "Remove", "删除", "Retirer", "削除", "Remover", "Quitar"),
    ("Mirror", "Mirror", "镜像", "Miroir", "反転", "Espelhar", "Reflejar"),
    ("Clear", "Clear", "清空", "Vider", "全消去", "Limpar", "Limpiar"),
    ("Home", "Home", "主页", "Accueil", "ホーム", "Início", "Inicio"),
    ("Reset", "Reset", "重置", "Relancer", "リセット", "Reiniciar", "Reiniciar"),
    ("Pause", "Pause", "暂停", "Pause", "一時停止", "Pausar", "Pausa"),
    ("Play", "Play", "继续", "Reprendre", "再開", "Continuar", "Seguir"),
    ("Hide", "Hide", "隐藏", "Masquer", "隠す", "Ocultar", "Ocultar"),
    ("Settings", "Settings", "设置", "Réglages", "設定", "Opções", "Ajustes"),
    ("PAUSED", "PAUSED", "已暂停", "EN PAUSE", "一時停止中", "PAUSADO", "EN PAUSA"),
    ("Pick a tab, then tap the ground", "Pick a tab, then tap the ground", "选择一个分类，然后点击地面",
     "Choisis un onglet, puis touche le sol", "タブを選んで、地面をタップ", "Escolha uma aba e toque no chão",
     "Elige una pestaña y toca el suelo"),
    ("Wind", "Wind", "风", "Vent", "風", "Vento", "Viento"),
    ("Gravity", "Gravity", "重力", "Gravité", "重力", "Gravidade", "Gravedad"),
    ("Lighting", "Lightning", "闪电", "Foudre", "雷", "Raio", "Rayo"),
    ("Fire", "Fire", "火焰", "Feu", "炎", "Fogo", "Fuego"),
    ("Ice", "Ice", "冰冻", "Glace", "氷", "Gelo", "Hielo"),
    ("Water", "Water", "水", "Eau", "水", "Água", "Agua"),
    ("Rope", "Rope", "绳子", "Corde", "ロープ", "Corda", "Cuerda"),
    ("Wood", "Wood", "木板", "Bois", "木材", "Madeira", "Madera"),
    ("Steel", "Steel", "钢条", "Acier", "鉄骨", "Aço", "Acero"),
    ("Spring", "Spring", "弹簧", "Ressort", "バネ", "Mola", "Muelle"),
    ("Bandage", "Bandage", "绷带", "Bandage", "包帯", "Atadura", "Venda"),
    # --- saved yards ---
    ("Saves", "Saves", "存档", "Sauvegardes", "セーブ", "Salvos", "Partidas"),
    ("Speed", "Speed", "速度", "Vitesse", "速度", "Velocidade", "Velocidad"),
    ("Undo", "Undo", "撤销", "Annuler", "元に戻す", "Desfazer", "Deshacer"),
    ("Save yard", "Save yard", "保存", "Enregistrer", "保存する", "Salvar", "Guardar"),
    ("Load", "Load", "读取", "Charger", "ロード", "Carregar", "Cargar"),
    ("Rename", "Rename", "重命名", "Renommer", "名前変更", "Renomear", "Renombrar"),
    ("Delete", "Delete", "删除", "Supprimer", "削除", "Excluir", "Borrar"),
    ("Export", "Export", "导出", "Exporter", "書き出し", "Exportar", "Exportar"),
    ("Keep", "Keep", "保留", "Garder", "残す", "Manter", "Conservar"),
    # --- home canvas ---
    ("Choose a map", "Choose a map", "选择地图", "Choisis une carte", "マップを選ぶ", "Escolha um mapa", "Elige un mapa"),
    ("Meadow", "Meadow", "草地", "Prairie", "草原", "Campo", "Pradera"),
    ("Autumn", "Autumn", "秋天", "Automne", "秋", "Outono", "Otoño"),
    ("City", "City", "城市", "Ville", "街", "Cidade", "Ciudad"),
    ("Space", "Space", "太空", "Espace", "宇宙", "Espaço", "Espacio"),
    ("PLAY", "PLAY", "开始", "JOUER", "プレイ", "JOGAR", "JUGAR"),
    # --- loading screen ---
    ("Loading...", "Loading...", "加载中……", "Chargement…", "読み込み中…", "Carregando…", "Cargando…"),
    # --- catalogue labels (the item's name with spaces, as the catalogue button makes it) ---
    ("Zombie", "Zombie", "僵尸", "Zombie", "ゾンビ", "Zumbi", "Zombi"),
    ("Robot", "Robot", "机器人", "Robot", "ロボット", "Robô", "Robot"),
    ("Grenade", "Grenade", "手榴弹", "Grenade", "手榴弾", "Granada", "Granada"),
    ("Time Bomb", "Time Bomb", "定时炸弹", "Bombe à retardement", "時限爆弾", "Bomba-relógio", "Bomba de relojería"),
    ("Molotov Cocktail", "Molotov Cocktail", "燃烧瓶", "Cocktail Molotov", "火炎瓶", "Coquetel molotov",
     "Cóctel molotov"),
    ("Land Mine", "Land Mine", "地雷", "Mine", "地雷", "Mina terrestre", "Mina terrestre"),
    ("Nuclear Bomb", "Nuclear Bomb", "核弹", "Bombe nucléaire", "核爆弾", "Bomba nuclear", "Bomba nuclear"),
    ("Pistol", "Pistol", "手枪", "Pistolet", "ピストル", "Pistola", "Pistola"),
    ("Shotgun", "Shotgun", "霰弹枪", "Fusil à pompe", "ショットガン", "Espingarda", "Escopeta"),
    ("A K47", "AK-47", "AK-47", "AK-47", "AK-47", "AK-47", "AK-47"),
    ("A R15", "AR-15", "AR-15", "AR-15", "AR-15", "AR-15", "AR-15"),
    ("Sniper", "Sniper", "狙击枪", "Sniper", "スナイパー", "Fuzil de precisão", "Francotirador"),
    ("Bow", "Bow", "弓", "Arc", "弓", "Arco", "Arco"),
    ("Axe", "Axe", "斧头", "Hache", "斧", "Machado", "Hacha"),
    ("Hammer", "Hammer", "锤子", "Marteau", "ハンマー", "Martelo", "Martillo"),
    ("Katarina", "Katana", "武士刀", "Katana", "刀", "Katana", "Katana"),
    ("Excalibur", "Excalibur", "王者之剑", "Excalibur", "エクスカリバー", "Excalibur", "Excalibur"),
    ("Ice Sword", "Ice Sword", "冰霜剑", "Épée de glace", "氷の剣", "Espada de gelo", "Espada de hielo"),
    ("Trident", "Trident", "三叉戟", "Trident", "トライデント", "Tridente", "Tridente"),
    ("Aquila", "Aquila", "天鹰", "Aquila", "アクイラ", "Áquila", "Áquila"),
    ("Spike Saw", "Spike Saw", "尖刺锯", "Scie à pointes", "トゲノコギリ", "Serra de espinhos", "Sierra de púas"),
    ("Wooden Crate", "Wooden Crate", "木箱", "Caisse en bois", "木箱", "Caixa de madeira", "Caja de madera"),
    # --- language popup; each language is named in its own tongue whatever the current one ---
    ("Language", "Language", "语言", "Langue", "言語", "Idioma", "Idioma"),
    ("OK", "OK", "确定", "OK", "OK", "OK", "Aceptar"),
    ("English", "English", "English", "English", "English", "English", "English"),
    ("China", "中文", "中文", "中文", "中文", "中文", "中文"),
    ("France", "Français", "Français", "Français", "Français", "Français", "Français"),
    ("Japan", "日本語", "日本語", "日本語", "日本語", "日本語", "日本語"),
    ("Portuguese", "Português", "Português", "Português", "Português", "Português", "Português"),
    ("Spanish", "Español", "Español", "Español", "Español", "Español", "Español"),
    # --- age popup ---
    ("How old are you?", "How old are you?", "你多大了？", "Quel âge as-tu ?", "何歳ですか？", "Quantos anos você tem?",
     "¿Cuántos años tienes?"),
    ("Closes in {0} s", "Closes in {0} s", "{0} 秒后关闭", "Fermeture dans {0} s", "あと {0} 秒で閉じます",
     "Fecha em {0} s", "Se cierra en {0} s"),
    # --- rating popup ---
    ("Enjoying the game?", "Enjoying the game?", "喜欢这个游戏吗？", "Le jeu te plaît ?", "ゲームは楽しんでいますか？",
     "Está gostando do jogo?", "¿Te gusta el juego?"),
    ("Give us five stars in the store!", "Give us five stars in the store!", "去商店给我们五星好评吧！",
     "Donne-nous cinq étoiles sur la boutique !", "ストアで星5つの評価をお願いします！",
     "Dê cinco estrelas para nós na loja!", "¡Danos cinco estrellas en la tienda!"),
    ("Rate now", "Rate now", "去评分", "Noter", "評価する", "Avaliar", "Valorar"),
    ("No, thanks", "No, thanks", "不用了", "Non merci", "結構です", "Não, obrigado", "No, gracias"),
    # --- settings popup ---
    ("Sound effects", "Sound effects", "音效", "Effets sonores", "効果音", "Efeitos sonoros", "Efectos de sonido"),
    ("Music", "Music", "音乐", "Musique", "音楽", "Música", "Música"),
    ("On", "On", "开", "Oui", "オン", "Ligada", "Sí"),
    ("Off", "Off", "关", "Non", "オフ", "Desligada", "No"),
    ("Rate us", "Rate us", "给我们评分", "Nous noter", "評価する", "Avalie-nos", "Valóranos"),
    ("Restore purchases", "Restore purchases", "恢复购买", "Restaurer les achats", "購入を復元", "Restaurar compras",
     "Restaurar compras"),
    # --- saves popup: the status line and the slot rows, set from code ("{0}": a name, a path or a count) ---
    ("The yard could not be saved (see the log)", "The yard could not be saved (see the log)",
     "无法保存场地（请查看日志）", "Le terrain n'a pas pu être enregistré (voir le journal)",
     "ヤードを保存できませんでした（ログを参照）", "Não foi possível salvar o pátio (veja o registro)",
     "No se pudo guardar el patio (mira el registro)"),
    ('Saved "{0}"', 'Saved "{0}"', "已保存「{0}」", "« {0} » enregistré", "「{0}」を保存しました", "\"{0}\" salvo",
     "\"{0}\" guardado"),
    ('"{0}" cannot be loaded', '"{0}" cannot be loaded', "无法读取「{0}」", "« {0} » ne peut pas être chargé",
     "「{0}」をロードできません", "Não é possível carregar \"{0}\"", "No se puede cargar \"{0}\""),
    ("Type the new name, then OK", "Type the new name, then OK", "输入新名称，然后按 OK",
     "Tape le nouveau nom, puis OK", "新しい名前を入力して OK", "Digite o novo nome e depois OK",
     "Escribe el nuevo nombre y luego OK"),
    ("Renamed", "Renamed", "已重命名", "Renommé", "名前を変更しました", "Renomeado", "Renombrado"),
    ("Not renamed", "Not renamed", "未重命名", "Non renommé", "名前を変更できませんでした", "Não renomeado",
     "No renombrado"),
    ("Exported to {0}", "Exported to {0}", "已导出到 {0}", "Exporté vers {0}", "{0} に書き出しました",
     "Exportado para {0}", "Exportado a {0}"),
    ("Not exported", "Not exported", "未导出", "Non exporté", "書き出せませんでした", "Não exportado", "No exportado"),
    ("Deleted", "Deleted", "已删除", "Supprimé", "削除しました", "Excluído", "Borrado"),
    ("Not deleted", "Not deleted", "未删除", "Non supprimé", "削除できませんでした", "Não excluído", "No borrado"),
    ('Delete "{0}"? It cannot be brought back.', 'Delete "{0}"? It cannot be brought back.',
     "删除「{0}」？删除后无法恢复。", "Supprimer « {0} » ? Il ne pourra pas être récupéré.",
     "「{0}」を削除しますか？元に戻せません。", "Excluir \"{0}\"? Não será possível recuperá-lo.",
     "¿Borrar \"{0}\"? No se podrá recuperar."),
    ("{0} objects", "{0} objects", "{0} 个物体", "{0} objets", "オブジェクト {0} 個", "{0} objetos", "{0} objetos"),
    ("Unreadable: {0}", "Unreadable: {0}", "无法读取：{0}", "Illisible : {0}", "読み込めません：{0}", "Ilegível: {0}",
     "Ilegible: {0}"),
]

LANGUAGES = ["English", "China", "France", "Japan", "Portuguese", "Spanish"]


def table():
    return {"translates": [
        {"ID": i + 1, "defaultText": row[0], "Lanaguage": dict(zip(LANGUAGES, row[1:]))}
        for i, row in enumerate(ROWS)]}


def flags():
    return {"Languages": [{"ID": str(i), "Name": name, "Flag": "ui/flags/%s.png" % name.lower()}
                          for i, name in enumerate(["English", "China", "France", "Japan", "Portuguese", "Spanish"])]}
