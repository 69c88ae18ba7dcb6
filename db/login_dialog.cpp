// login_dialog
