# Messages of the version-update library, in English and Japanese; the
# user's default language chooses.
LANGUAGE 1033
STRING 10 "The command cannot be executed.\nThis operating system is not supported."
STRING 11 "Updating of the related driver models cannot complete normally.\nPlease delete the printer added and restart Windows.\nAfter Windows has restarted, perform [Add Printer] again.  Error: %d-%d"
STRING 12 "Updating of the related driver models cannot complete normally.\nPlease delete the printer added and restart Windows.\nAfter Windows has restarted, perform [Add Printer] again.  Error: %d"
STRING 13 "Additional drivers are installed for the following printers.\nYou can update these drivers in the [Drivers] tab, accessed by selecting [Server Properties] from the [Printers] folder menu."

LANGUAGE 1041
STRING 10 "実行できません。\n動作対象でないOSです。"
STRING 11 "関連モデルのバージョンアップが正常に終了できませんでした。\n追加されたプリンタを削除し、Windowsを再起動してください。\n再起動後、もう一度[プリンタの追加]から実行してください。エラー詳細：%d-%d"
STRING 12 "関連モデルのバージョンアップが正常に終了できませんでした。\n追加されたプリンタを削除し、Windowsを再起動してください。\n再起動後、もう一度[プリンタの追加]から実行してください。エラー詳細：%d"
STRING 13 "以下のプリンタには追加ドライバがインストールされています。\n追加ドライバのバージョンアップは、プリンタフォルダのメニューから[サーバーのプロパティ]を開き、[ドライバ]タブにて実行できます。"
