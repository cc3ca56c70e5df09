#!/usr/bin/env python3
"""Writes content/TableDatas/*.json: the game's tables, version 1.

Deterministic: the same script always writes the same files. Run it from anywhere:
    python3 content/generate_tables.py           # writes the files
    python3 content/generate_tables.py --check   # exits 1 when the files differ from what it would write
Edit the data here, not in the JSON files.
"""

import json
import os
import random
import sys

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "TableDatas")

STRINGS = []  # rows of the string table, in id order at the end


def text(id_, kor, eng, jpn, esp):
    STRINGS.append({"ID": id_, "Kor": kor, "Eng": eng, "Jpn": jpn, "Esp": esp})
    return id_


# ---------------------------------------------------------------------------------------------
# Texts the program uses by fixed id.
# ---------------------------------------------------------------------------------------------
def program_texts():
    t = text
    t(100, "등대 해안이 마음에 드셨나요? 리뷰로 응원해 주세요!", "Enjoying the Lighthouse Coast? Cheer us on with a review!",
      "灯台の海辺は楽しんでいますか？レビューで応援してください！", "¿Te gusta la Costa de los Faros? ¡Anímanos con una reseña!")
    t(1001, "우리 등대", "Our Lighthouse", "わたしたちの灯台", "Nuestro faro")
    t(3001, "어둠의 둥지", "Murk Nest", "よどみの巣", "Nido de la Bruma")
    # card stats
    t(900001, "체력", "HP", "体力", "PV")
    t(900002, "공격력", "Attack", "攻撃力", "Ataque")
    t(900003, "치명타 확률", "Critical", "会心率", "Crítico")
    t(900004, "회피 확률", "Dodge", "回避率", "Evasión")
    t(900005, "이동", "Move", "移動", "Movimiento")
    t(900006, "공격 범위", "Attack Range", "攻撃範囲", "Alcance")
    t(900007, "레벨", "Level", "レベル", "Nivel")
    t(900008, "레벨 업", "Level Up", "レベルアップ", "Subir nivel")
    t(900009, "레벨 업하기", "Confirm Level Up", "レベルアップする", "Confirmar")
    t(900010, "최대 레벨", "Max Level", "最大レベル", "Nivel máximo")
    t(900011, "기지", "Base", "拠点", "Base")
    t(900012, "키퍼", "Keeper", "キーパー", "Guardián")
    t(900013, "장착", "Equip", "装備", "Equipar")
    t(900014, "해제", "Remove", "解除", "Quitar")
    t(900015, "장착 중", "Equipped", "装備中", "Equipado")
    # dialog buttons
    t(900021, "예", "Yes", "はい", "Sí")
    t(900022, "아니요", "No", "いいえ", "No")
    t(900023, "확인", "OK", "OK", "Aceptar")
    # time units
    t(900031, "일", "d", "日", "d")
    t(900032, "시간", "h", "時間", "h")
    t(900033, "분", "m", "分", "min")
    t(900034, "초", "s", "秒", "s")
    # buff names
    t(900041, "공격력 증가", "Attack Up", "攻撃力アップ", "Ataque +")
    t(900042, "회피 증가", "Dodge Up", "回避アップ", "Evasión +")
    t(900043, "치명타 증가", "Critical Up", "会心アップ", "Crítico +")
    # item names
    t(900051, "현금", "Cash", "現金", "Dinero")
    t(900052, "골드", "Gold", "ゴールド", "Oro")
    t(900053, "보석", "Gems", "ジェム", "Gemas")
    t(900054, "카드", "Card", "カード", "Carta")
    t(900055, "카드 조각", "Card Pieces", "カードのかけら", "Fragmentos")
    t(900056, "테스트 구매", "Test purchase", "テスト購入", "De prueba")
    t(900057, "판매 준비 중", "Not on sale", "準備中", "No disponible")
    # lobby menus
    t(900101, "상점", "Shop", "ショップ", "Tienda")
    t(900102, "덱", "Deck", "デッキ", "Mazo")
    t(900103, "전투", "Battle", "バトル", "Batalla")
    t(900104, "랭킹전", "Ranking Battle", "ランキング戦", "Clasificatoria")
    t(900105, "광고", "Ads", "広告", "Anuncios")
    t(900106, "광고 보고 보상 받기", "Watch an ad for a reward", "広告を見て報酬をもらう", "Mira un anuncio y gana un premio")
    # shop tabs
    t(900201, "패키지", "Packages", "パッケージ", "Paquetes")
    t(900202, "카드", "Cards", "カード", "Cartas")
    t(900203, "카드 조각", "Pieces", "かけら", "Fragmentos")
    t(900204, "보석", "Gems", "ジェム", "Gemas")
    t(900205, "골드", "Gold", "ゴールド", "Oro")
    t(900210, "확률", "Chances", "確率", "Probabilidades")
    t(900211, "꽝", "Nothing", "はずれ", "Nada")
    # options
    t(900701, "설정", "Options", "設定", "Opciones")
    t(900702, "계정", "Account", "アカウント", "Cuenta")
    t(900703, "사운드", "Sound", "サウンド", "Sonido")
    t(900704, "언어", "Language", "言語", "Idioma")
    t(900705, "튜토리얼", "Tutorial", "チュートリアル", "Tutorial")
    t(900706, "쿠폰", "Coupon", "クーポン", "Cupón")
    t(900711, "다시 보기", "Show again", "もう一度見る", "Ver de nuevo")
    t(900712, "사용", "Redeem", "使用する", "Canjear")
    t(900707, "도전", "Challenge", "チャレンジ", "Desafío")
    t(900713, "플레이", "Play", "プレイ", "Jugar")
    # ranking battle
    t(900801, "진행 중", "In progress", "進行中", "En curso")
    t(900802, "보상 받기", "Claim", "受け取る", "Reclamar")
    t(900803, "완료", "Done", "完了", "Hecho")
    t(900811, "끝없는 밀물", "The Endless Tide", "終わりなき潮", "La Marea Sin Fin")
    t(900812, "도전", "Start", "挑戦", "Empezar")
    t(900813, "내 순위", "My Rank", "自分の順位", "Mi puesto")
    t(900814, "순위 없음", "Unranked", "ランク外", "Sin puesto")
    t(900815, "파도", "Wave", "ウェーブ", "Oleada")
    t(900821, "확인 중: 파도 {0}", "Pending: wave {0}", "確認中：ウェーブ{0}", "Pendiente: oleada {0}")
    # world map
    t(900901, "챕터", "Chapter", "チャプター", "Capítulo")
    t(900902, "스테이지", "Stage", "ステージ", "Fase")
    # battle and result
    t(901001, "남은 파도", "Waves left", "残りウェーブ", "Oleadas restantes")
    t(901002, "파도", "Wave", "ウェーブ", "Oleada")
    t(901003, "턴 종료", "End Turn", "ターン終了", "Fin del turno")
    t(901004, "1배속", "x1", "等速", "x1")
    t(901005, "2배속", "x2", "2倍速", "x2")
    t(901006, "뒤집기", "Flip", "裏返す", "Girar")
    t(901007, "앞면", "Faces", "表に戻す", "Caras")
    t(901008, "로비", "Lobby", "ロビー", "Salir")
    t(901009, "모두 합성", "Merge All", "一括合成", "Fusión total")
    t(901010, "키퍼", "Keepers", "キーパー", "Guardianes")
    t(901011, "어둠", "Murk", "よどみ", "Bruma")
    t(901012, "MP", "MP", "MP", "PM")
    t(901013, "내 덱", "Your Deck", "マイデッキ", "Tu mazo")
    t(901014, "터치해 닫기", "Tap to close", "タップで閉じる", "Toca para cerrar")
    t(901015, "진행한 턴", "Turns", "経過ターン", "Turnos")
    t(901016, "도달한 파도", "Wave reached", "到達ウェーブ", "Oleada alcanzada")
    t(901018, "4배속", "x4", "4倍速", "x4")
    t(901019, "도전 코드", "Challenge code", "チャレンジコード", "Código de desafío")
    t(901020, "복사", "Copy", "コピー", "Copiar")
    t(902001, "승리!", "Victory!", "勝利！", "¡Victoria!")
    t(902002, "패배...", "Defeat...", "敗北…", "Derrota...")
    t(902003, "어둠의 둥지에 {0}의 피해를 입혔어요.", "You dealt {0} damage to the Murk Nest.",
      "よどみの巣に{0}のダメージを与えました。", "Has causado {0} de daño al Nido de la Bruma.")
    # mail
    t(902101, "우편함", "Mailbox", "メールボックス", "Buzón")
    t(902102, "받기", "Collect", "受け取る", "Recoger")
    t(902103, "모두 받기", "Collect All", "すべて受け取る", "Recoger todo")
    # sign-in and server notices
    t(903001, "로그인했어요.", "Signed in.", "ログインしました。", "Sesión iniciada.")
    t(903002, "로그인하지 못했어요.", "Sign-in failed.", "ログインに失敗しました。", "No se pudo iniciar sesión.")
    t(903003, "게임 서비스에 로그인하지 못했어요.", "Games-service sign-in failed.",
      "ゲームサービスへのログインに失敗しました。", "No se pudo iniciar sesión en el servicio de juegos.")
    t(903004, "쿠폰을 확인하지 못했어요. 잠시 후 다시 시도해 주세요.", "The coupon could not be checked. Please try again later.",
      "クーポンを確認できませんでした。しばらくしてからもう一度お試しください。",
      "No se pudo comprobar el cupón. Inténtalo más tarde.")
    t(903005, "순위를 불러오지 못했어요.", "The ranking could not be loaded.", "ランキングを読み込めませんでした。",
      "No se pudo cargar la clasificación.")
    t(903006, "순위가 아직 집계되지 않았어요.", "The ranking has not been counted yet.", "ランキングはまだ集計されていません。",
      "La clasificación aún no se ha calculado.")
    t(903007, "서버에 연결할 수 없어요. 잠시 후 다시 연결할게요.", "The server cannot be reached. Trying again shortly.",
      "サーバーに接続できません。まもなく再接続します。", "No se puede conectar con el servidor. Se volverá a intentar en breve.")
    # battle messages
    t(905001, "우리 턴", "Your Turn", "あなたのターン", "Tu turno")
    t(905002, "키퍼 행동", "Keepers Act", "キーパーの行動", "Actúan los guardianes")
    t(905003, "어둠의 턴", "Murk's Turn", "よどみのターン", "Turno de la Bruma")
    t(905101, "{0}이(가) {1}에게 {2}의 피해!", "{0} hits {1} for {2}!", "{0}が{1}に{2}のダメージ！",
      "¡{0} golpea a {1} y causa {2} de daño!")
    t(905102, "{0} {1}%", "{0} {1}%", "{0} {1}%", "{0} {1}%")
    t(905103, "{0}턴", "Turn {0}", "{0}ターン目", "Turno {0}")
    # the end of a battle after its final wave
    t(905201, "어둠이 바다로 물러가요!", "The Murk slinks back into the sea!", "よどみが海へ引いていきます！",
      "¡La Bruma se retira al mar!")
    t(905202, "키퍼들이 둥지로 진군해요!", "The Keepers march on the Murk Nest!", "キーパーたちがよどみの巣へ進軍！",
      "¡Los guardianes marchan sobre el Nido de la Bruma!")
    t(905203, "밀물이 등대를 덮쳐요!", "The tide floods the lighthouse!", "潮が灯台をのみこみます！",
      "¡La marea inunda el faro!")
    # pop-ups
    t(908001, "MP가 부족해요.", "Not enough MP.", "MPが足りません。", "No tienes suficientes PM.")
    t(908002, "덱이 가득 찼어요.", "The deck is full.", "これ以上装備できません。", "El mazo está lleno.")
    t(908003, "덱의 코스트가 너무 높아요.", "The deck costs too much.", "コストが上限を超えています。", "El mazo supera el coste máximo.")
    t(908004, "아직 가지고 있지 않은 카드예요.", "You don't own this card yet.", "まだ持っていないカードです。",
      "Aún no tienes esta carta.")
    t(908011, "구매했어요! 우편함을 확인해 주세요.", "Purchased! Check your mailbox.", "購入しました！メールボックスを確認してください。",
      "¡Comprado! Revisa tu buzón.")
    t(908012, "재화가 부족해요.", "You don't have enough.", "通貨が足りません。", "No tienes suficiente.")
    t(908014, "이미 구매한 상품이에요.", "You have already bought this.", "すでに購入済みです。", "Ya has comprado esto.")
    t(908017, "이 상품은 아직 판매하지 않아요.", "This item is not on sale yet.", "この商品はまだ販売していません。",
      "Este artículo aún no está a la venta.")
    t(908015, "문제가 생겼어요.", "Something went wrong.", "失敗しました。", "Algo salió mal.")
    t(908016, "우편함에 받을 보상이 있어요.", "There are rewards in your mailbox.", "メールボックスに報酬があります。",
      "Tienes premios en el buzón.")
    t(908031, "게임을 종료할까요?", "Quit the game?", "ゲームを終了しますか？", "¿Salir del juego?")
    t(908032, "로비로 돌아갈까요?", "Return to the lobby?", "ロビーに戻りますか？", "¿Volver al menú principal?")
    t(908033, "쿠폰 번호를 입력해 주세요.", "Please enter a coupon code.", "クーポンコードを入力してください。",
      "Introduce un código de cupón.")
    t(908034, "올바르지 않은 쿠폰 번호예요.", "That coupon code is not valid.", "無効なクーポンコードです。",
      "Ese código de cupón no es válido.")
    t(908035, "보상이 우편함에 도착했어요.", "A reward has arrived in your mailbox.", "報酬がメールボックスに届きました。",
      "Ha llegado un premio a tu buzón.")
    t(908036, "전투를 시작하려면 카드를 더 장착해 주세요.", "Equip more cards to start a battle.",
      "バトルを始めるにはカードをもっと装備してください。", "Equipa más cartas para empezar una batalla.")
    t(908041, "튜토리얼을 닫을까요?", "Close the tutorial?", "チュートリアルを閉じますか？", "¿Cerrar el tutorial?")
    t(908042, "튜토리얼은 설정에서 다시 볼 수 있어요.", "You can see the tutorial again in Options.",
      "チュートリアルは設定からもう一度見られます。", "Puedes volver a ver el tutorial en Opciones.")
    t(908043, "화면을 터치해 계속  \u25B6", "Tap to continue  \u25B6", "タップで次へ  \u25B6",
      "Toca para continuar  \u25B6")
    t(908044, "화면을 터치해 마치기", "Tap to finish", "タップで終了", "Toca para terminar")
    t(908045, "화면을 터치하여 시작", "Touch the screen to start", "画面をタッチしてスタート",
      "Toca la pantalla para empezar")
    t(908046, "올바르지 않은 도전 코드예요.", "That challenge code is not valid.", "無効なチャレンジコードです。",
      "Ese código de desafío no es válido.")
    t(908047, "도전 코드를 복사했어요.", "The challenge code was copied.", "チャレンジコードをコピーしました。",
      "Se ha copiado el código de desafío.")
    t(908051, "치유사와 응원꾼은 덱에 한 명씩만 넣을 수 있어요.", "A deck can hold only one healer and one buffer.",
      "ヒーラーとバッファーはデッキに1人ずつしか入れられません。", "Un mazo solo admite un sanador y un potenciador.")


# ---------------------------------------------------------------------------------------------
# Tutorial pages: a title and a line each, written over the page's picture. The first four are the
# lobby's series, the rest the battle's. "{0}" stands for the name of the button a page shows, as the
# button itself reads (the popup fills it in), so a page never names a button differently.
# ---------------------------------------------------------------------------------------------
TUTORIAL_PAGES = [
    # (kor, eng, jpn, esp) title, then the same for the line
    (("해안의 키퍼", "Keepers of the Coast", "海辺のキーパー", "Guardianes de la costa"),
     ("밤마다 어둠이 바다에서 기어 나와 불빛을 꺼뜨려요. 키퍼들을 이끌고 등대를 지켜 주세요!",
      "Each night the Murk crawls out of the sea to put out the lights. Lead your Keepers and keep the "
      "lighthouse shining!",
      "毎晩、よどみが海からはい出して灯りを消そうとします。キーパーを率いて灯台を守りましょう！",
      "Cada noche, la Bruma sale del mar para apagar las luces. ¡Guía a tus guardianes y mantén encendido "
      "el faro!")),
    (("전장", "The Battle Board", "バトルの盤面", "El tablero"),
     ("키퍼는 왼쪽에서, 어둠은 오른쪽에서 나와요. 어둠의 둥지를 무너뜨리면 승리! 우리 등대도 꼭 지켜 주세요.",
      "Keepers come in on the left, the Murk on the right. Break the Murk Nest to win, and keep Our "
      "Lighthouse standing!",
      "キーパーは左から、よどみは右からやって来ます。よどみの巣をこわせば勝利！わたしたちの灯台も守りましょう。",
      "Los guardianes entran por la izquierda y la Bruma por la derecha. ¡Destruye el Nido de la Bruma para "
      "ganar y protege nuestro faro!")),
    (("덱 만들기", "Your Deck", "デッキ", "Tu mazo"),
     ("덱 화면에서 전투에 데려갈 키퍼 5명을 골라요. 코스트 한도를 넘으면 안 되고, 치유사와 응원꾼은 한 명씩만 "
      "넣을 수 있어요.",
      "On the Deck screen, choose the five Keepers you take into battle, within the cost limit. A deck "
      "takes one healer and one buffer at most.",
      "デッキ画面で、バトルに連れていくキーパーを5人選びます。コストの上限に注意。ヒーラーとバッファーは1人ずつまでです。",
      "En la pantalla Mazo, elige cinco guardianes sin pasar del coste máximo. Un mazo admite un solo "
      "sanador y un solo potenciador.")),
    (("더 강하게", "Grow Stronger", "もっと強く", "Hazte más fuerte"),
     ("전투에서 골드, 보석, 카드 조각을 얻어요. 조각으로 키퍼를 레벨 업하고, 상점에서 더 구할 수도 있어요.",
      "Battles earn gold, gems and card pieces. Level up your Keepers with pieces, and find more in the "
      "Shop.",
      "バトルでゴールド、ジェム、カードのかけらが手に入ります。かけらでキーパーをレベルアップ。かけらはショップでも手に入ります。",
      "Las batallas dan oro, gemas y fragmentos. Usa los fragmentos para subir de nivel a tus guardianes y "
      "consigue más en la Tienda.")),
    (("키퍼 부르기", "Call a Keeper", "キーパーを呼ぶ", "Llama a un guardián"),
     ("턴마다 새 카드 2장을 받아요. 카드를 왼쪽의 빛나는 소환 칸으로 끌어다 놓으면 그 키퍼가 나와요.",
      "You get 2 new cards each turn. Drag a card onto a glowing spawner on the left to call that Keeper.",
      "毎ターン新しいカードが2枚届きます。カードを左の光る召喚マスへドラッグすると、そのキーパーが登場します。",
      "Cada turno recibes 2 cartas nuevas. Arrastra una carta a una casilla de invocación brillante de la "
      "izquierda para llamar a ese guardián.")),
    (("MP", "MP", "MP", "PM"),
     ("키퍼를 부르면 MP 1이 들어요. MP는 턴마다 1씩 최대 5까지 차고, 키퍼가 둥지를 공격하면 1 더 차요.",
      "Calling a Keeper costs 1 MP. You gain 1 MP each turn, up to 5, and 1 more whenever a Keeper strikes "
      "the Murk Nest.",
      "キーパーを呼ぶにはMPが1必要です。MPは毎ターン1ずつ、最大5までたまります。キーパーがよどみの巣を攻撃すると、さらに1たまります。",
      "Llamar a un guardián cuesta 1 PM. Ganas 1 PM por turno, hasta 5, y 1 más cada vez que un guardián "
      "golpea el Nido de la Bruma.")),
    (("합성", "Merging", "合成", "Fusión"),
     ("같은 키퍼 카드 두 장이 나란히 놓이면 저절로 합성되어 더 높은 등급이 돼요. 겹쳐 놓을 필요는 없어요!",
      "Two cards of the same Keeper side by side merge by themselves into a higher grade. No need to drop "
      "one on the other!",
      "同じキーパーのカードが2枚となり合うと、自動で合成されて上の等級になります。重ねる必要はありません！",
      "Dos cartas del mismo guardián que quedan juntas se fusionan solas en un grado mayor. ¡No hace falta "
      "soltar una sobre otra!")),
    (("{0}", "{0}", "{0}", "{0}"),
     ("카드가 가득 차면 [{0}] 버튼으로 카드 전부를 최고 등급 카드 1~2장으로 바꿀 수 있어요.",
      "When your hand is full, tap “{0}” to trade the whole hand for one or two top-grade cards.",
      "カードがいっぱいになったら「{0}」をタップ。手持ちのカードすべてを、最高等級のカード1〜2枚に替えます。",
      "Con la mano llena, toca «{0}» para cambiar todas tus cartas por una o dos del grado más alto.")),
    (("카드 뒤집기", "Flip the Cards", "カードを裏返す", "Gira las cartas"),
     ("[{0}] 버튼을 누르면 카드가 뒤집혀요. 뒷면에서 키퍼가 움직일 칸과 공격할 칸을 볼 수 있어요.",
      "Tap “{0}” to turn your cards over: the back shows where each Keeper walks and where it strikes.",
      "「{0}」をタップするとカードが裏返ります。裏面で、キーパーが進むマスと攻撃するマスがわかります。",
      "Toca «{0}» para girar tus cartas: el reverso muestra adónde avanza cada guardián y dónde golpea.")),
    (("응원 버튼", "The Buff Button", "バフボタン", "Botón de ánimo"),
     ("응원꾼은 전장의 모든 키퍼를 응원해요. 응원꾼의 버튼이 빛나면 눌러 보세요. 그 뒤에 나온 키퍼들도 응원을 받아요.",
      "A buffer on the board cheers on every Keeper. When its button lights up, tap it to cheer again and "
      "reach the Keepers who came in since.",
      "バッファーは盤上のキーパー全員を応援します。ボタンが光ったらタップして、あとから来たキーパーにも応援を届けましょう。",
      "Un potenciador anima a todos los guardianes del tablero. Cuando su botón se ilumine, tócalo para animar "
      "también a los que llegaron después.")),
    (("턴 순서", "Turn Order", "ターンの流れ", "Orden del turno"),
     ("카드를 낸 뒤 [{0}] 버튼을 눌러요. 키퍼들이 움직이며 공격하고, 이어서 어둠의 턴이 와요.",
      "Play your cards, then tap “{0}”. Your Keepers move and strike, then the Murk takes its turn and more "
      "of it washes ashore.",
      "カードを出したら「{0}」をタップ。キーパーが進んで攻撃し、次によどみのターン。新たなよどみも押し寄せます。",
      "Juega tus cartas y toca «{0}». Tus guardianes avanzan y golpean; luego le toca a la Bruma, y llega más "
      "desde el mar.")),
]


def tutorial_texts():
    for page, (title, line) in enumerate(TUTORIAL_PAGES, start=1):
        text(909100 + page, *title)
        text(909200 + page, *line)


# ---------------------------------------------------------------------------------------------
# Resources: templates, layers, tutorial pictures, item icons.
# ---------------------------------------------------------------------------------------------
RESOURCES = []


def resource(id_, path):
    RESOURCES.append({"ID": id_, "Path": path})
    return id_


def program_resources():
    resource(10000, "Prefabs/Audio/AudioObject")
    resource(10001, "Prefabs/InGame/Tile")
    resource(10002, "Prefabs/InGame/InGameCard")
    resource(10003, "Prefabs/InGame/InGameUnit")
    resource(10004, "Prefabs/InGame/SystemMessage")
    resource(11001, "Prefabs/Lobby/LobbyCard")
    resource(11002, "Prefabs/Lobby/ShopItem")
    resource(11003, "Prefabs/Lobby/RankingRewardItem")
    resource(11004, "Prefabs/Lobby/MailItem")
    resource(20001, "Prefabs/UI/BlockLayer")
    resource(20002, "Prefabs/UI/MessagePopupLayer")
    resource(20003, "Prefabs/UI/WaitingLayer")
    resource(20004, "Prefabs/UI/ScreenFader")
    resource(20005, "Prefabs/UI/TutorialPopup")
    # One picture per tutorial page, without words: the popup writes the page's texts over it.
    for page in range(1, len(TUTORIAL_PAGES) + 1):
        resource(30000 + page, "Textures/Tutorial/Tutorial_%02d" % page)
    resource(700101, "Textures/Items/Gold")
    resource(700102, "Textures/Items/Gem")
    resource(700103, "Textures/Items/GoldPouch")
    resource(700104, "Textures/Items/GemChest")
    resource(700115, "Textures/Items/Card")
    resource(700116, "Textures/Items/CardPiece")


# ---------------------------------------------------------------------------------------------
# Sounds and effects.
# ---------------------------------------------------------------------------------------------
SOUNDS = [
    # id, file, type, volume
    (1001, "Sfx/Tap_Wood", "SFX", 0.8),
    (1002, "Sfx/Tap_Soft", "SFX", 0.7),
    (2001, "Sfx/Hit_Pluck", "SFX", 0.9),
    (2003, "Sfx/Dodge_Whoosh", "SFX", 0.7),
    (2101, "Sfx/Battle_Start_Chime", "SFX", 0.9),
    (2102, "Sfx/Player_Turn_Bell", "SFX", 0.8),
    (2103, "Sfx/Enemy_Turn_Drum", "SFX", 0.8),
    (2104, "Sfx/Boss_Turn_Horn", "SFX", 0.9),
    (2501, "Sfx/Footsteps_Sand", "SFX", 0.5),
    (2502, "Sfx/Merge_Sparkle", "SFX", 0.9),
    (2901, "Bgm/Battle_Loop", "BGM", 0.6),
    (3001, "Sfx/Win_Fanfare", "SFX", 1.0),
    (3002, "Sfx/Lose_Sigh", "SFX", 0.9),
    (3003, "Sfx/Buy_Coins", "SFX", 0.9),
    (3004, "Sfx/Open_Package", "SFX", 0.8),
    (3005, "Sfx/Level_Up_Chime", "SFX", 1.0),
    (3901, "Bgm/Lobby_Tune", "BGM", 0.5),
]

FX = [
    # id, template, scale, duration
    (900010, "CardMergeBefore", 1.0, 0.4),
    (900011, "CardMergeAfter", 1.2, 0.6),
    (900020, "BaseDamage", 1.0, 0.8),
    (900030, "AddMp", 1.0, 0.6),
    (900040, "UnitDeath", 1.0, 0.8),
    (900050, "Hit", 0.8, 0.4),
    (900060, "BaseDeath", 1.5, 1.5),
    (900070, "Heal", 1.0, 0.8),
    (900080, "UnitSpawn", 1.0, 0.6),
    (900090, "BuffAura", 1.0, 1.0),
    (900100, "BaseHitMp", 0.8, 0.7),
    (900110, "BaseAttackDeath", 1.0, 0.8),
    (900120, "KillBuff", 0.8, 0.7),
    (910010, "CardLevelUp", 1.2, 1.2),
    # the glow on two waiting cards while they move together to merge
    (48042, "CardMergeBefore", 1.0, 0.5),
]


def sound_rows():
    rows = []
    for i, (id_, path, kind, volume) in enumerate(SOUNDS):
        res = resource(600001 + i, "Sounds/" + path)
        rows.append({"ID": id_, "ResourceID": res, "Type": kind, "Volume": volume})
    return rows


def fx_rows():
    rows = []
    for i, (id_, path, scale, duration) in enumerate(FX):
        res = resource(500001 + i, "Prefabs/Fx/" + path)
        rows.append({"ID": id_, "ResourceID": res, "Scale": scale, "Duration": duration})
    return rows


# ---------------------------------------------------------------------------------------------
# AI patterns: 3 x 3 grids drawn facing right, top row first. 9 start, 1 reachable, 0 dead.
# A unit only ever walks forward or diagonally forward, so every move grid needs a reachable cell
# ahead of the start: a unit that cannot advance holds its spawner for good and starves the board.
# ---------------------------------------------------------------------------------------------
MOVES = {
    # id: (grid, kor, eng, jpn, esp)
    1: ([0, 0, 0, 0, 9, 1, 0, 0, 0], "앞으로 한 칸", "One tile forward", "前に1マス", "Una casilla hacia delante"),
    2: ([0, 0, 0, 0, 9, 1, 0, 0, 0], "앞으로 한 칸", "One tile forward", "前に1マス", "Una casilla hacia delante"),
    3: ([0, 0, 1, 0, 9, 0, 0, 0, 1], "대각선 앞으로 한 칸, 막히면 앞으로", "Diagonally ahead, straight on if both are blocked",
        "斜め前に1マス、両方ふさがれたら前へ", "En diagonal; recto si ambas están bloqueadas"),
    4: ([0, 0, 1, 0, 9, 1, 0, 0, 1], "앞으로 한 칸, 막히면 대각선으로", "One tile forward, diagonally when blocked",
        "前に1マス、ふさがれたら斜めに", "Adelante; en diagonal si está bloqueada"),
    7: ([0, 0, 0, 9, 1, 1, 0, 0, 0], "앞으로 두 칸까지", "Up to two tiles forward", "前に2マスまで",
        "Hasta dos casillas hacia delante"),
}

ATTACKS = {
    # id: (job, type, grid, kor, eng, jpn, esp)
    1: ("BASIC", "SINGLE", [0, 0, 0, 0, 9, 1, 0, 0, 0], "바로 앞을 공격", "Strikes the tile in front",
        "目の前を攻撃", "Golpea la casilla de delante"),
    2: ("BASIC", "SINGLE", [0, 0, 0, 9, 1, 1, 0, 0, 0], "두 칸 앞까지 공격", "Strikes up to two tiles ahead",
        "2マス先まで攻撃", "Golpea hasta dos casillas por delante"),
    3: ("BASIC", "SINGLE", [0, 0, 1, 0, 9, 0, 0, 0, 1], "대각선 앞을 공격", "Strikes diagonally ahead",
        "斜め前を攻撃", "Golpea en diagonal hacia delante"),
    4: ("BASIC", "SINGLE", [0, 1, 0, 0, 9, 1, 0, 1, 0], "앞이나 위아래를 공격", "Strikes ahead, above or below",
        "前か上下のどれかを攻撃", "Golpea delante, arriba o abajo"),
    5: ("BASIC", "RANGE", [0, 1, 1, 0, 9, 1, 0, 1, 1], "앞쪽 세 칸과 위아래를 한꺼번에 공격",
        "Hits all 5 tiles ahead and beside at once", "前と斜め前、上下をまとめて攻撃",
        "Golpea a la vez las 5 casillas de delante y los lados"),
    6: ("BASIC", "SINGLE", [0, 0, 1, 0, 9, 1, 0, 0, 1], "앞쪽 세 칸 중 하나를 공격", "Strikes one of the three tiles ahead",
        "前方3マスのどれかを攻撃", "Golpea una de las tres casillas de delante"),
    7: ("BASIC", "SINGLE", [0, 0, 1, 9, 0, 1, 0, 0, 1], "두 칸 앞 세로 세 칸 중 하나를 공격", "Strikes one of the 3 tiles two steps ahead",
        "2マス先の縦3マスのどれかを攻撃", "Golpea una de las 3 casillas a dos pasos"),
    8: ("HEALER", "SINGLE", [0, 1, 0, 1, 9, 1, 0, 1, 0], "앞이나 위아래의 아군 한 명을 치유",
        "Heals one ally ahead, above or below", "前か上下の味方1人を回復", "Cura a un aliado de delante, arriba o abajo"),
    9: ("HEALER", "RANGE", [0, 1, 1, 0, 9, 1, 0, 1, 1], "앞쪽 세 칸과 위아래 아군 모두 치유",
        "Heals all allies ahead and beside", "前と斜め前、上下の味方をまとめて回復",
        "Cura a los aliados de delante y los lados"),
    10: ("BUFFER", "RANGE", [0, 1, 1, 0, 9, 1, 0, 1, 1], "전장의 모든 키퍼를 응원",
         "Cheers on every Keeper on the board", "盤上のキーパー全員を応援", "Anima a todos los guardianes del tablero"),
    11: ("BUFFER", "RANGE", [0, 1, 0, 1, 9, 1, 0, 1, 0], "전장의 모든 키퍼를 응원",
         "Cheers on every Keeper on the board", "盤上のキーパー全員を応援", "Anima a todos los guardianes del tablero"),
    12: ("BASIC", "RANGE", [0, 0, 1, 0, 9, 1, 0, 0, 1], "앞쪽 세 칸을 한꺼번에 공격", "Sweeps all three tiles ahead",
         "前方3マスをまとめて攻撃", "Barre las tres casillas de delante"),
}


def ai_rows():
    moves, attacks = [], []
    for id_, (grid, kor, eng, jpn, esp) in MOVES.items():
        desc = text(610000 + id_, kor, eng, jpn, esp)
        moves.append({"ID": 100 + id_, "Value": 1, "DescriptionID": desc, "Values": grid})
    for id_, (job, kind, grid, kor, eng, jpn, esp) in ATTACKS.items():
        desc = text(620000 + id_, kor, eng, jpn, esp)
        attacks.append({"ID": 200 + id_, "JobType": job, "DescriptionID": desc, "Type": kind, "Values": grid})
    return moves, attacks


# ---------------------------------------------------------------------------------------------
# Buffs.
# ---------------------------------------------------------------------------------------------
BUFF_NAME = {"BUFF_ATK": 900041, "BUFF_AVOID": 900042, "BUFF_CRITICALL": 900043}
# A critical or avoid cheer adds a share of each Keeper's own chance: at 1000 % a Keeper of 5 % strikes
# critically one time in two, one without a critical chance gains nothing. The Drum Captain's cheer is
# for a deck of sharp strikers, the Chime Bard's for any deck.
BUFFS = [
    # id, type, cool, value, duration
    (101, "BUFF_ATK", 3, 25, 2), (102, "BUFF_ATK", 3, 35, 2), (103, "BUFF_ATK", 2, 50, 3),
    (111, "BUFF_CRITICALL", 3, 1000, 2), (112, "BUFF_CRITICALL", 3, 1500, 2), (113, "BUFF_CRITICALL", 2, 2000, 3),
    (121, "BUFF_AVOID", 3, 10, 2), (122, "BUFF_AVOID", 3, 15, 2), (123, "BUFF_AVOID", 2, 20, 3),
    # stage buffs
    (201, "BUFF_ATK", 0, 5, 99), (202, "BUFF_AVOID", 0, 10, 99), (203, "BUFF_CRITICALL", 0, 10, 99),
    (204, "BUFF_ATK", 0, 10, 99),
]


def buff_rows():
    return [{"ID": id_, "Type": kind, "ResourceID": 710000 + id_, "CoolTimeTurn": cool, "Value": value,
             "DurationTurn": duration, "NameID": BUFF_NAME[kind]} for id_, kind, cool, value, duration in BUFFS]


# ---------------------------------------------------------------------------------------------
# Keepers: 16 groups x 3 grades.
# ---------------------------------------------------------------------------------------------
GROUPS = [
    # group, names (kor, eng, jpn, esp), move, attack, hp, atk, crit, avoid, cost, rarity, buff ids
    (1, ("조약돌 기사", "Pebble Squire", "小石の騎士", "Escudero Guijarro"), 1, 1, 14, 4, 5, 5, 2, 1, None),
    (2, ("조개 치유사", "Shell Mender", "貝がらの癒し手", "Sanadora de Conchas"), 2, 8, 12, 3, 0, 5, 2, 1, None),
    (3, ("갈매기 궁수", "Gull Archer", "カモメの射手", "Arquera Gaviota"), 1, 2, 10, 4, 10, 5, 2, 1, None),
    (4, ("다시마 경비병", "Kelp Guard", "昆布の衛兵", "Centinela de Algas"), 1, 4, 24, 3, 0, 0, 3, 2, None),
    (5, ("등불 창병", "Lantern Lancer", "ランタン槍兵", "Lancero Farol"), 3, 3, 13, 5, 5, 5, 2, 1, None),
    (6, ("물거품 검객", "Foam Duelist", "泡の剣士", "Duelista de Espuma"), 2, 6, 12, 6, 30, 5, 3, 2, None),
    (7, ("도요새 도둑", "Sandpiper Rogue", "シギの盗賊", "Pícaro Playero"), 4, 1, 10, 5, 10, 35, 3, 2, None),
    (8, ("봉화 마법사", "Beacon Mage", "のろしの魔法使い", "Maga del Faro"), 1, 5, 12, 5, 5, 0, 3, 2, None),
    (9, ("풍경 음유시인", "Chime Bard", "風鈴の吟遊詩人", "Bardo Campanilla"), 1, 10, 12, 2, 0, 10, 3, 2, (101, 102, 103)),
    (10, ("산호 사제", "Coral Priestess", "サンゴの巫女", "Sacerdotisa de Coral"), 1, 9, 12, 2, 0, 5, 3, 2, None),
    (11, ("북치기 대장", "Drum Captain", "太鼓の隊長", "Capitán Tambor"), 2, 11, 13, 3, 0, 5, 2, 1, (111, 112, 113)),
    (12, ("작살 정찰병", "Harpoon Scout", "モリの斥候", "Exploradora Arpón"), 1, 7, 16, 6, 10, 10, 3, 2, None),
    (13, ("닻 기사", "Anchor Knight", "イカリの騎士", "Caballero Ancla"), 7, 1, 20, 4, 5, 0, 4, 3, None),
    (14, ("반딧불 불꽃", "Firefly Spark", "ホタルの火花", "Chispa Luciérnaga"), 7, 1, 9, 6, 15, 15, 1, 1, None),
    (15, ("폭풍 현자", "Storm Sage", "嵐の賢者", "Sabio Tormenta"), 2, 12, 12, 6, 10, 5, 4, 3, None),
    (16, ("등대 파수꾼", "Lighthouse Warden", "灯台の番人", "Vigía del Faro"), 1, 2, 18, 4, 10, 10, 4, 3,
     (121, 122, 123)),
]
GRADE_SCALE = {1: 1.0, 2: 1.6, 3: 2.5}
MAX_LEVEL = 10
PIECES_PER_LEVEL = [8, 12, 18, 25, 32, 40, 50, 60, 72]


def card_rows():
    rows = []
    for group, names, move, attack, hp, atk, crit, avoid, cost, rarity, buffs in GROUPS:
        name = text(100000 + group, *names)
        for grade in (1, 2, 3):
            scale = GRADE_SCALE[grade]
            portrait = resource(400000 + group * 10 + grade, "Textures/Cards/Keeper_%02d_%d" % (group, grade))
            icon = resource(410000 + group * 10 + grade, "Textures/Cards/Icons/Keeper_%02d_%d" % (group, grade))
            rows.append({
                "ID": group * 100 + grade, "GroupID": group, "ResourceID": portrait, "Type": "CHARACTER",
                "Grade": grade, "Hp": round(hp * scale), "Atk": round(atk * scale),
                "Critical": crit + 5 * (grade - 1), "Avoid": avoid + 3 * (grade - 1),
                "AiMoveID": 100 + move, "AiAtkID": 200 + attack, "SkillID": -1, "NameID": name,
                "IconID": icon, "BuffID": buffs[grade - 1] if buffs else -1, "Cost": cost,
                "RareLevel": rarity, "AttackFxID": 900050,
            })
    return rows


def level_up_rows():
    rows = []
    for group, _names, _move, _attack, hp, atk, _crit, _avoid, _cost, _rarity, _buffs in GROUPS:
        for grade in (1, 2, 3):
            for level in range(1, MAX_LEVEL + 1):
                step = level - 1
                rows.append({
                    "ID": group * 10000 + grade * 100 + level, "CharGroupID": group, "Level": level,
                    "Atk": (step * max(1, atk // 3) * grade + 1) // 2, "Hp": step * max(1, hp // 6) * grade,
                    "Critical": step // 3, "Avoid": step // 4,
                    "LevelupCount": PIECES_PER_LEVEL[step] if level < MAX_LEVEL else 0, "Grade": grade,
                })
    return rows


# ---------------------------------------------------------------------------------------------
# The Murk: monsters.
# ---------------------------------------------------------------------------------------------
MONSTERS = [
    # id, names, move, attack, hp, atk, crit, avoid, chapter
    (5001, ("먹물 슬라임", "Ink Slime", "墨スライム", "Limo de Tinta"), 1, 1, 7, 2, 0, 0, 1),
    (5002, ("집게 게", "Pinch Crab", "ハサミガニ", "Cangrejo Pinzas"), 2, 1, 9, 3, 5, 5, 1),
    (5003, ("어둠 올챙이", "Gloom Tadpole", "やみオタマ", "Renacuajo Sombrío"), 7, 1, 6, 3, 5, 10, 1),
    (5004, ("멍울 해파리", "Blot Jelly", "しみクラゲ", "Medusa Mancha"), 1, 4, 10, 2, 0, 5, 1),
    (5005, ("동굴 장어", "Cave Eel", "洞窟ウナギ", "Anguila de Cueva"), 1, 2, 16, 6, 5, 5, 2),
    (5006, ("따개비 장사", "Barnacle Brute", "フジツボ力士", "Bruto Percebe"), 1, 4, 26, 5, 0, 0, 2),
    (5007, ("그림자 성게", "Shade Urchin", "かげウニ", "Erizo Sombra"), 3, 3, 16, 5, 5, 25, 2),
    (5008, ("안개 박쥐", "Mist Bat", "きりコウモリ", "Murciélago de Niebla"), 3, 3, 13, 6, 15, 15, 2),
    (5009, ("밀물 골렘", "Tide Golem", "潮のゴーレム", "Gólem de Marea"), 1, 4, 32, 7, 0, 0, 3),
    (5010, ("어둠 세이렌", "Murk Siren", "よどみのセイレーン", "Sirena de la Bruma"), 2, 5, 20, 5, 10, 10, 3),
    (5011, ("폭풍 망령", "Storm Wraith", "嵐の亡霊", "Espectro de Tormenta"), 4, 6, 22, 7, 25, 10, 3),
    (5012, ("심연 아귀", "Abyss Angler", "深淵のアンコウ", "Rape del Abismo"), 1, 2, 26, 8, 10, 5, 3),
    (5013, ("어둠 기사", "Murk Knight", "よどみの騎士", "Caballero de la Bruma"), 2, 4, 32, 8, 10, 5, 3),
    (5014, ("심해의 눈", "Eye of the Deep", "深海の目", "Ojo de las Profundidades"), 1, 5, 60, 10, 10, 0, 3),
]


def monster_rows():
    rows = []
    for id_, names, move, attack, hp, atk, crit, avoid, _chapter in MONSTERS:
        name = text(200000 + id_, *names)
        portrait = resource(420000 + id_, "Textures/Murk/Murk_%d" % id_)
        icon = resource(430000 + id_, "Textures/Murk/Icons/Murk_%d" % id_)
        rows.append({
            "ID": id_, "GroupID": id_, "ResourceID": portrait, "Type": "MONSTER", "Grade": 1, "Hp": hp,
            "Atk": atk, "Critical": crit, "Avoid": avoid, "AiMoveID": 100 + move, "AiAtkID": 200 + attack,
            "SkillID": -1, "NameID": name, "IconID": icon, "BuffID": -1, "Cost": 1, "RareLevel": 1,
            "AttackFxID": 900050,
        })
    return rows


# ---------------------------------------------------------------------------------------------
# Rewards, random boxes and the shop.
# ---------------------------------------------------------------------------------------------
REWARDS = []
CONTENT = {}


def reward_contents():
    CONTENT["GOLD"] = text(700001, "해안에서 모은 골드", "Gold from the coast", "海辺で集めたゴールド", "Oro de la costa")
    CONTENT["GEM"] = text(700002, "반짝이는 보석", "Sparkling gems", "きらめくジェム", "Gemas brillantes")
    CONTENT["CARD"] = text(700003, "새로운 키퍼 카드", "A new Keeper card", "新しいキーパーカード", "Una nueva carta de guardián")
    CONTENT["CARD_PIECE"] = text(700004, "키퍼 카드 조각", "Keeper card pieces", "キーパーカードのかけら",
                                 "Fragmentos de carta de guardián")


def reward(id_, item, count, group=-1):
    icons = {"GOLD": 700101, "GEM": 700102, "CARD": 700115, "CARD_PIECE": 700116}
    REWARDS.append({"ID": id_, "Content": CONTENT[item], "ItemType": item, "GroupID": group,
                    "ResourceID": icons[item], "Count": count})
    return id_


def build_rewards():
    for i, amount in enumerate([50, 80, 100, 150, 200, 300, 400, 500, 1000, 2000, 5000]):
        reward(1001 + i, "GOLD", amount)
    for i, amount in enumerate([5, 10, 20, 30, 50, 100, 300, 700]):
        reward(2001 + i, "GEM", amount)
    for group, *_rest in GROUPS:
        reward(3000 + group, "CARD_PIECE", 5, group)
        reward(3100 + group, "CARD_PIECE", 15, group)
        reward(4000 + group, "CARD", 1, group)


BOXES = {
    # id: [(chance, reward id)], chances add up to 100
    901: [(40, 1002), (25, 1004), (15, 2001), (10, 2002), (6, 3001), (4, 3003)],  # rewarded ad
    902: [(20, 4001), (16, 4002), (16, 4003), (16, 4004), (16, 4005), (6, 4006), (5, 4007), (5, 4012)],  # card box
    903: [(12, 3001), (12, 3002), (12, 3003), (12, 3004), (12, 3005), (8, 3006), (8, 3007), (8, 3009), (8, 3011),
          (8, 3012)],  # piece box
    904: [(15, 4008), (15, 4010), (15, 4015), (15, 4016), (10, 4009), (10, 4011), (10, 4013), (10, 4014)],  # rare box
}


def box_rows():
    rows = []
    for id_, entries in BOXES.items():
        assert sum(chance for chance, _ in entries) == 100, id_
        row = {"ID": id_}
        for i, (chance, rew) in enumerate(entries):
            row["Value%d" % (i + 1)] = [chance, rew]
        rows.append(row)
    return rows


def shop_rows():
    rows = []

    def item(id_, category, title, desc, picture, price_type, price, rewards=None, box=-1, once=False):
        t = text(800000 + (id_ - 1000) * 2, *title)
        d = text(800001 + (id_ - 1000) * 2, *desc)
        res = resource(720000 + id_, "Textures/Shop/" + picture)
        row = {"ID": id_, "TitleID": t, "DescriptionID": d, "CategoryType": category, "ResourceID": res,
               "PriceType": price_type, "PriceValue": price, "RandomBoxID": box,
               "BuyCountType": "ONCE" if once else "UNLIMITED"}
        if rewards:
            row["RewardIDs"] = rewards
        rows.append(row)

    item(1001, "PACKAGE", ("광고 제거 패키지", "No-Ads Pack", "広告削除パック", "Paquete sin anuncios"),
         ("전투 후 광고가 나오지 않고, 보석 100개도 받아요.", "No more ads after battles, plus 100 gems.",
          "バトル後の広告がなくなり、ジェム100個ももらえます。", "Sin anuncios tras las batallas y 100 gemas de regalo."),
         "NoAdsPack", "CASH", 0, rewards=[2006], once=True)
    item(1002, "PACKAGE", ("새내기 키퍼 패키지", "Rookie Keeper Pack", "新米キーパーパック", "Paquete de novato"),
         ("물거품 검객 카드와 골드 1000, 보석 50개.", "A Foam Duelist card, 1000 gold and 50 gems.",
          "泡の剣士カード、ゴールド1000、ジェム50個。", "Una carta de Duelista de Espuma, 1000 de oro y 50 gemas."),
         "RookiePack", "CASH", 0, rewards=[4006, 1009, 2005], once=True)
    item(1003, "PACKAGE", ("등대 수호 패키지", "Lighthouse Pack", "灯台守りパック", "Paquete del faro"),
         ("등대 파수꾼 카드와 보석 300개.", "A Lighthouse Warden card and 300 gems.",
          "灯台の番人カードとジェム300個。", "Una carta de Vigía del Faro y 300 gemas."),
         "LighthousePack", "CASH", 0, rewards=[4016, 2007], once=True)
    item(1101, "CARD", ("키퍼 카드 상자", "Keeper Card Box", "キーパーカード箱", "Caja de cartas"),
         ("키퍼 카드 한 장이 무작위로 나와요.", "Holds one random Keeper card.", "キーパーカードが1枚ランダムで出ます。",
          "Contiene una carta de guardián al azar."), "CardBox", "GEM", 60, box=902)
    item(1102, "CARD", ("희귀 카드 상자", "Rare Card Box", "レアカード箱", "Caja de cartas raras"),
         ("희귀한 키퍼 카드 한 장이 무작위로 나와요.", "Holds one random rare Keeper card.",
          "レアなキーパーカードが1枚ランダムで出ます。", "Contiene una carta rara de guardián al azar."),
         "RareCardBox", "GEM", 200, box=904)
    item(1201, "CARD_PIECE", ("카드 조각 주머니", "Piece Pouch", "かけら袋", "Bolsa de fragmentos"),
         ("키퍼 카드 조각 5개가 무작위로 나와요.", "Holds 5 pieces of a random Keeper.", "ランダムなキーパーのかけらが5個出ます。",
          "Contiene 5 fragmentos de un guardián al azar."), "PiecePouch", "GOLD", 300, box=903)
    item(1202, "CARD_PIECE", ("조약돌 기사 조각", "Pebble Squire Pieces", "小石の騎士のかけら", "Fragmentos de Escudero"),
         ("조약돌 기사 조각 15개.", "15 Pebble Squire pieces.", "小石の騎士のかけら15個。", "15 fragmentos de Escudero Guijarro."),
         "Pieces_01", "GOLD", 800, rewards=[3101])
    item(1203, "CARD_PIECE", ("조개 치유사 조각", "Shell Mender Pieces", "貝がらの癒し手のかけら", "Fragmentos de Sanadora"),
         ("조개 치유사 조각 15개.", "15 Shell Mender pieces.", "貝がらの癒し手のかけら15個。",
          "15 fragmentos de Sanadora de Conchas."), "Pieces_02", "GOLD", 800, rewards=[3102])
    item(1301, "GEM", ("보석 한 줌", "Handful of Gems", "ひとにぎりのジェム", "Puñado de gemas"),
         ("보석 100개.", "100 gems.", "ジェム100個。", "100 gemas."), "Gems_S", "CASH", 0, rewards=[2006])
    item(1302, "GEM", ("보석 상자", "Chest of Gems", "ジェムの宝箱", "Cofre de gemas"),
         ("보석 700개.", "700 gems.", "ジェム700個。", "700 gemas."), "Gems_L", "CASH", 0, rewards=[2008])
    item(1401, "GOLD", ("골드 주머니", "Gold Pouch", "ゴールド袋", "Bolsa de oro"),
         ("골드 500.", "500 gold.", "ゴールド500。", "500 de oro."), "Gold_S", "GEM", 50, rewards=[1008])
    item(1402, "GOLD", ("골드 궤짝", "Gold Crate", "ゴールドの木箱", "Cajón de oro"),
         ("골드 2000.", "2000 gold.", "ゴールド2000。", "2000 de oro."), "Gold_L", "GEM", 180, rewards=[1010])
    return rows


# ---------------------------------------------------------------------------------------------
# Stages, waves and quests.
# ---------------------------------------------------------------------------------------------
# Each pool runs from the mildest Murk to the worst, so a wider tier is always a harder one: in chapter 3
# the Abyss Angler, which strikes two tiles ahead, is worse than the Murk Knight and comes last.
CHAPTER_MONSTERS = {1: [5001, 5002, 5003, 5004], 2: [5002, 5005, 5006, 5007, 5008],
                    3: [5006, 5009, 5010, 5011, 5013, 5012]}
CHAPTER_STAGE_BUFF = {1: -1, 2: 202, 3: 204}


def wave_plan(rng, pool, turns, start, growth, boss=None):
    """Four spawner arrays: more monsters per turn as the plan goes on, tougher ones later."""
    spawns = [[], [], [], []]
    for turn in range(turns):
        count = max(1, min(4, int(start + growth * turn + 0.5)))
        lanes = rng.sample(range(4), count)
        tier = min(len(pool), 2 + (turn * len(pool)) // max(1, turns))
        for lane in range(4):
            spawns[lane].append(rng.choice(pool[:tier]) if lane in lanes else 0)
    if boss is not None:
        spawns[rng.randrange(4)][turns - 1] = boss
    return spawns


def stage_wave_plan(chapter, pool, turns, start, growth, tier_start, tier_rate, boss=None):
    """A scenario stage's plan. Every stage of a chapter draws the same lanes and picks, so a later stage
    holds the waves of the one before it, only longer, fuller and with tougher Murk: a steady climb."""
    rng = random.Random(chapter * 7919)
    spawns = [[], [], [], []]
    for turn in range(turns):
        order = list(range(4))
        rng.shuffle(order)
        picks = [rng.random() for _ in range(4)]
        count = max(1, min(4, int(start + growth * turn + 0.5)))
        tier = max(1, min(len(pool), int(tier_start + tier_rate * turn)))
        for lane in range(4):
            spawns[lane].append(pool[int(picks[lane] * tier)] if lane in order[:count] else 0)
    if boss is not None:
        spawns[order[0]][turns - 1] = boss
    return spawns


# Per chapter: wave count of the first stage, monsters on the first turn, their growth per turn, and
# what each later stage of the chapter adds to the three; then the player's base HP.
# The Murk's pool widens with the turn (tier_rate) and with the stage (tier_step). The finale adds
# `finale` monsters on every turn: a step up that still leaves chapter 2's end winnable at level 1.
CHAPTER_CURVE = {
    1: {"turns": 5, "start": 1.0, "growth": 0.10, "turns_step": 0.35, "start_step": 0.08, "growth_step": 0.040,
        "tier": 2.0, "tier_rate": 0.25, "tier_step": 0.15, "finale": 0.3, "base_hp": 10},
    2: {"turns": 7, "start": 1.4, "growth": 0.18, "turns_step": 0.40, "start_step": 0.10, "growth_step": 0.040,
        "tier": 2.0, "tier_rate": 0.30, "tier_step": 0.25, "finale": 0.15, "base_hp": 10},
    3: {"turns": 10, "start": 2.0, "growth": 0.25, "turns_step": 0.40, "start_step": 0.12, "growth_step": 0.040,
        "tier": 3.0, "tier_rate": 0.35, "tier_step": 0.35, "finale": 0.3, "base_hp": 10},
}


# A tier of the Endless Tide: short enough that no deck up to level 10 outlasts turn 150.
RANKING_TIER_WAVES = 18
# Stage wins pay pieces of the starting deck's groups (1 to 5), one group after another.
STARTING_GROUPS = [1, 2, 3, 4, 5]


def stage_rows():
    stages, plans = [], []
    for chapter in (1, 2, 3):
        bg = resource(730000 + chapter * 10, "Textures/Backgrounds/Chapter_%d" % chapter)
        shadow = resource(730001 + chapter * 10, "Textures/Backgrounds/Chapter_%d_Shadow" % chapter)
        curve = CHAPTER_CURVE[chapter]
        for stage in range(1, 11):
            id_ = chapter * 100 + stage
            index = (chapter - 1) * 10 + (stage - 1)  # 0 … 29, the difficulty curve
            step = stage - 1
            turns = curve["turns"] + int(step * curve["turns_step"])
            # Each chapter's finale is a step up.
            start = curve["start"] + step * curve["start_step"] + (curve["finale"] if stage == 10 else 0)
            growth = curve["growth"] + step * curve["growth_step"]
            tier = curve["tier"] + step * curve["tier_step"]
            boss = 5014 if (chapter, stage) == (3, 10) else None
            spawns = stage_wave_plan(chapter, CHAPTER_MONSTERS[chapter], turns, start, growth, tier,
                                     curve["tier_rate"], boss)
            if index == 0:
                for lane in range(4):
                    spawns[lane][0] = 5001 if lane == 1 else 0  # the first stage opens with one slime
            plans.append({"ID": id_, "Spawn1": spawns[0], "Spawn2": spawns[1], "Spawn3": spawns[2],
                          "Spawn4": spawns[3], "ModeType": "SCENARIO"})
            gold = 1001 + min(7, index // 4)
            # Every other win levels the deck a little; stages 5 and 10 pay more.
            group = STARTING_GROUPS[index % len(STARTING_GROUPS)]
            win = [gold]
            if stage % 5 == 0:
                win.append(3100 + group)
            elif stage % 2 == 0:
                win.append(3000 + group)
            if stage == 10:
                win.append(2003 if chapter < 3 else 2005)
            stages.append({
                "ID": id_, "RespawnID": id_, "Chapter": chapter, "Stage": stage, "RewardID": -1,
                "ModeType": "SCENARIO", "WinRewardIDs": win, "LoseRewardIDs": [1001],
                "MyBaseHP": curve["base_hp"], "EnemyBaseHP": 10 + index, "TotalWave": turns,
                "BgResourceID": bg, "BgShadowResourceID": shadow, "BuffID": CHAPTER_STAGE_BUFF[chapter],
            })
    # The Endless Tide: one tier of waves that climbs from slimes to golems, with an eye of the deep
    # to end it; the battle plays it again and again, each pass a tier stronger.
    rng = random.Random(9001)
    pool = [5001, 5002, 5005, 5006, 5007, 5008, 5009, 5010, 5011, 5012, 5013]
    spawns = wave_plan(rng, pool, RANKING_TIER_WAVES, 1.2, 0.12)
    spawns[RANKING_TIER_WAVES % 4][RANKING_TIER_WAVES - 1] = 5014
    plans.append({"ID": 9001, "Spawn1": spawns[0], "Spawn2": spawns[1], "Spawn3": spawns[2], "Spawn4": spawns[3],
                  "ModeType": "RANKING_BATTLE"})
    bg = resource(730040, "Textures/Backgrounds/Endless_Tide")
    shadow = resource(730041, "Textures/Backgrounds/Endless_Tide_Shadow")
    stages.append({
        "ID": 9001, "RespawnID": 9001, "Chapter": 0, "Stage": 0, "RewardID": -1, "ModeType": "RANKING_BATTLE",
        "WinRewardIDs": [1004], "LoseRewardIDs": [1002], "MyBaseHP": 15, "EnemyBaseHP": 999, "TotalWave": RANKING_TIER_WAVES,
        "BgResourceID": bg, "BgShadowResourceID": shadow, "BuffID": 203,
    })
    return stages, plans


def quest_rows():
    desc = text(750001, "끝없는 밀물에서 {0}번째 파도까지 버티기", "Hold out until wave {0} of the Endless Tide",
                "終わりなき潮でウェーブ{0}まで耐える", "Resiste hasta la oleada {0} de la Marea Sin Fin")
    rows = []
    goals = [(5, [1003]), (10, [1005, 2001]), (15, [2002]), (20, [3108]), (25, [2003]), (30, [4015]),
             (40, [2005]), (50, [2006])]
    previous = None
    for i, (wave, rewards) in enumerate(goals):
        id_ = 1 + i
        row = {"ID": id_, "CategoryType": "RANKING_BATTLE", "TaskType": "WAVE_MISSION_CLEAR",
               "AccumulateType": "NONE", "GoalCount": 1, "IntValues": [wave], "DescriptionID": desc,
               "RewardIDs": rewards}
        if previous is not None:
            row["RequireIDs"] = [previous]
        rows.append(row)
        previous = id_
    return rows


# ---------------------------------------------------------------------------------------------
# Skills and status effects: loaded, not yet used by any rule.
# ---------------------------------------------------------------------------------------------
def skill_rows():
    name = text(760001, "해안의 외침", "Call of the Coast", "海辺の叫び", "Llamada de la Costa")
    desc = text(760002, "주변 아군의 힘을 북돋아요.", "Lifts the spirits of nearby allies.", "周りの味方を奮い立たせます。",
                "Levanta el ánimo de los aliados cercanos.")
    effect_name = text(760011, "용기", "Courage", "勇気", "Valor")
    effect_desc = text(760012, "공격이 조금 강해져요.", "Attacks hit a little harder.", "攻撃が少し強くなります。",
                       "Los ataques golpean algo más fuerte.")
    skills = [{"ID": 1, "SkillType": "PASSIVE", "NameTextID": name, "DescriptionTextID": desc, "StatusEffectID": 1,
               "RemoveStatusEffectID": -1, "Damage": 0, "DamageType": "ADD_STAT_ATTACK", "TriggerType": "EVERY_TURN",
               "TargetingType": "NON_TARGETING", "ApplyUnitType": "ALLY", "SoundResourceID": -1,
               "EffectResourceID": -1, "RangeSearchIDs": [211]}]
    effects = [{"ID": 1, "NameTextID": effect_name, "DescriptionTextID": effect_desc, "EffectResourceID": -1,
                "IconName": "Icon_Status_Courage", "TriggerType": "EVERY_TURN", "SkillIDs": [1]}]
    return skills, effects


# ---------------------------------------------------------------------------------------------
# Constants.
# ---------------------------------------------------------------------------------------------
CONSTANTS = [
    (1, 1), (2, 2), (3, 3), (4, 4), (5, 5),  # default deck: squire, mender, archer, guard, lancer
    (10001, 7), (10002, 4), (10003, 120), (10004, 120), (10005, 8), (10006, 8),
    (10007, 5), (10008, 2), (10009, 300), (10010, 5), (10011, 3), (10012, 3), (10013, 5), (10014, 3),
    (10015, 3), (10016, 3), (10017, 1.5), (10018, 901), (10019, 5), (10020, 10), (10021, 1001),
    # A battle needs a full deck of five groups: a thinner deck would draw the same cards again and again
    # and merge them into high grades far more often than a full one.
    (10022, 5),
    (10023, 5),
    (20001, 8.0), (20002, 12), (20003, 10), (20004, 100),
    (30001, 700101), (30002, 700102),
]


# ---------------------------------------------------------------------------------------------
# Validator rows: every cross-table reference.
# ---------------------------------------------------------------------------------------------
VALIDATORS = [
    # table, column, search, must, index
    ("CHARACTER_CARD", "ResourceID", "RESOURCE", 1, -1),
    ("CHARACTER_CARD", "AiMoveID", "AI_MOVE", 1, -1),
    ("CHARACTER_CARD", "AiAtkID", "AI_ATK", 1, -1),
    ("CHARACTER_CARD", "NameID", "STRING", 1, -1),
    ("CHARACTER_CARD", "IconID", "RESOURCE", 1, -1),
    ("CHARACTER_CARD", "BuffID", "BUFF", 0, -1),
    ("CHARACTER_CARD", "SkillID", "SKILL", 0, -1),
    ("CHARACTER_CARD", "AttackFxID", "FX", 0, -1),
    ("CARD_LEVEL_UP_INFO", "CharGroupID", "GROUP", 1, -1),
    ("AI_MOVE", "DescriptionID", "STRING", 1, -1),
    ("AI_ATK", "DescriptionID", "STRING", 1, -1),
    ("BUFF", "NameID", "STRING", 1, -1),
    ("WORLD_MAP", "RespawnID", "RESPAWN", 1, -1),
    ("WORLD_MAP", "WinRewardIDs", "REWARD", 1, -1),
    ("WORLD_MAP", "LoseRewardIDs", "REWARD", 0, -1),
    ("WORLD_MAP", "BgResourceID", "RESOURCE", 1, -1),
    ("WORLD_MAP", "BgShadowResourceID", "RESOURCE", 1, -1),
    ("WORLD_MAP", "BuffID", "BUFF", 0, -1),
    ("RESPAWN", "Spawn1", "CHARACTER_CARD", 0, -1),
    ("RESPAWN", "Spawn2", "CHARACTER_CARD", 0, -1),
    ("RESPAWN", "Spawn3", "CHARACTER_CARD", 0, -1),
    ("RESPAWN", "Spawn4", "CHARACTER_CARD", 0, -1),
    ("REWARD", "Content", "STRING", 1, -1),
    ("REWARD", "GroupID", "GROUP", 0, -1),
    ("REWARD", "ResourceID", "RESOURCE", 1, -1),
    ("RANDOM_BOX", "Value1", "REWARD", 1, 1),
    ("RANDOM_BOX", "Value2", "REWARD", 0, 1),
    ("RANDOM_BOX", "Value3", "REWARD", 0, 1),
    ("RANDOM_BOX", "Value4", "REWARD", 0, 1),
    ("RANDOM_BOX", "Value5", "REWARD", 0, 1),
    ("RANDOM_BOX", "Value6", "REWARD", 0, 1),
    ("RANDOM_BOX", "Value7", "REWARD", 0, 1),
    ("RANDOM_BOX", "Value8", "REWARD", 0, 1),
    ("RANDOM_BOX", "Value9", "REWARD", 0, 1),
    ("RANDOM_BOX", "Value10", "REWARD", 0, 1),
    ("SHOP", "TitleID", "STRING", 1, -1),
    ("SHOP", "DescriptionID", "STRING", 1, -1),
    ("SHOP", "ResourceID", "RESOURCE", 1, -1),
    ("SHOP", "RandomBoxID", "RANDOM_BOX", 0, -1),
    ("SHOP", "RewardIDs", "REWARD", 0, -1),
    ("SOUND", "ResourceID", "RESOURCE", 1, -1),
    ("FX", "ResourceID", "RESOURCE", 1, -1),
    ("QUEST", "RequireIDs", "QUEST", 0, -1),
    ("QUEST", "DescriptionID", "STRING", 1, -1),
    ("QUEST", "RewardIDs", "REWARD", 1, -1),
    ("SKILL", "NameTextID", "STRING", 1, -1),
    ("SKILL", "DescriptionTextID", "STRING", 1, -1),
    ("SKILL", "StatusEffectID", "STATUS_EFFECT", 0, -1),
    ("SKILL", "RangeSearchIDs", "AI_ATK", 0, -1),
    ("STATUS_EFFECT", "NameTextID", "STRING", 1, -1),
    ("STATUS_EFFECT", "DescriptionTextID", "STRING", 1, -1),
    ("STATUS_EFFECT", "SkillIDs", "SKILL", 0, -1),
]


def validator_rows():
    rows = []
    for i, (table, column, search, must, index) in enumerate(VALIDATORS):
        rows.append({"ID": i + 1, "TableType": table, "VariableName": column, "SearchTableType": search,
                     "MustHaveValue": must, "IndexInArray": index})
    return rows


# ---------------------------------------------------------------------------------------------
# Writing.
# ---------------------------------------------------------------------------------------------
FILES = [
    # table type, file name
    ("CONST", "Const"), ("STRING", "String"), ("RESOURCE", "Resource"), ("SOUND", "Sound"), ("FX", "Fx"),
    ("AI_MOVE", "AIMove"), ("AI_ATK", "AIAtk"), ("BUFF", "Buff"), ("SKILL", "Skill"),
    ("STATUS_EFFECT", "StatusEffect"), ("CHARACTER_CARD", "CharacterCard"),
    ("CARD_LEVEL_UP_INFO", "CardLevelUpInfo"), ("REWARD", "Reward"), ("RANDOM_BOX", "RandomBox"),
    ("SHOP", "Shop"), ("RESPAWN", "Respawn"), ("WORLD_MAP", "WorldMap"), ("QUEST", "Quest"),
    ("VALIDATOR", "Validator"),
]


OUTPUT = {}  # file name → text


def write(name, rows, key="Infos"):
    text = '{\n  "%s": [\n' % key
    text += ",\n".join("    " + json.dumps(row, ensure_ascii=False) for row in rows)
    text += "\n  ]\n}\n"
    OUTPUT[name + ".json"] = text


def save_or_check(check):
    stale = []
    for name, text in OUTPUT.items():
        path = os.path.join(OUT_DIR, name)
        if check:
            try:
                with open(path, encoding="utf-8") as current:
                    if current.read() != text:
                        stale.append(name)
            except FileNotFoundError:
                stale.append(name)
        else:
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
    if stale:
        print("out of date (run content/generate_tables.py): " + ", ".join(stale))
        return 1
    return 0


def main():
    check = "--check" in sys.argv[1:]
    os.makedirs(OUT_DIR, exist_ok=True)
    program_texts()
    tutorial_texts()
    program_resources()
    reward_contents()
    build_rewards()
    tables = {}
    tables["SOUND"] = sound_rows()
    tables["FX"] = fx_rows()
    tables["AI_MOVE"], tables["AI_ATK"] = ai_rows()
    tables["BUFF"] = buff_rows()
    tables["SKILL"], tables["STATUS_EFFECT"] = skill_rows()
    tables["CHARACTER_CARD"] = card_rows() + monster_rows()
    tables["CARD_LEVEL_UP_INFO"] = level_up_rows()
    tables["RANDOM_BOX"] = box_rows()
    tables["SHOP"] = shop_rows()
    tables["WORLD_MAP"], tables["RESPAWN"] = stage_rows()
    tables["QUEST"] = quest_rows()
    tables["VALIDATOR"] = validator_rows()
    tables["REWARD"] = REWARDS
    tables["CONST"] = [{"ID": id_, "Value": value} for id_, value in CONSTANTS]
    for buff_id in {row["ResourceID"] for row in tables["BUFF"]}:
        resource(buff_id, "Textures/Buffs/Buff_%d" % buff_id)
    ids = [row["ID"] for row in STRINGS]
    assert len(ids) == len(set(ids)), "a string id is used twice"
    tables["STRING"] = sorted(STRINGS, key=lambda row: row["ID"])
    res_ids = [row["ID"] for row in RESOURCES]
    assert len(res_ids) == len(set(res_ids)), "a resource id is used twice"
    tables["RESOURCE"] = sorted(RESOURCES, key=lambda row: row["ID"])
    for kind, name in FILES:
        write(name, tables[kind])
    write("TableInfo", [{"TableType": kind, "Path": name} for kind, name in FILES], key="infos")
    return save_or_check(check)


if __name__ == "__main__":
    sys.exit(main())
