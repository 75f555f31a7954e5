// Page views.
